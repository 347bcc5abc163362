/*
 * Hands a chest's content to the party and reports the outcome in the dialogue box. The result of
 * the single AddInventory call decides the rest: on success the guid is registered and the
 * sequence plays, otherwise only the message appears. Awake fills just the empty handles, so
 * references set beforehand are kept.
 */
#include "world/events/TreasureInteraction.h"

#include "engine/animation/Animator.h"
#include "engine/script/SequencePlayer.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/Item.h"
#include "world/cutscene/DialogUI.h"
#include "world/events/Conditions.h"
#include "world/events/EventInteraction.h"

namespace Orv::Rpg {

void TreasureInteraction::Awake() {
  if (!guidCondition) guidCondition = GetComponent<GuidCondition>();
  if (!sequence) sequence = GetComponent<Engine::SequencePlayer>();
}

void TreasureInteraction::CollectLoot(EventInteraction* starterInteraction) {
  PlayerParty* party = RpgController::PlayerParty();
  Inventory* inventory = party ? party->partyInventory.Get() : nullptr;
  // Also false without a party, bag or slot, so those cases show the full-inventory text too. A
  // true result proves inventorySlot is non-null, which the message below relies on.
  const bool added = inventory && inventorySlot && inventory->AddInventory(inventorySlot, true);
  if (added) {
    if (GuidCondition* taken = guidCondition.Get()) taken->RegisterGuid();
    Engine::GameObject* starter = starterInteraction ? starterInteraction->eventStarter.Get() : nullptr;
    auto* animator = starter ? starter->GetComponent<Engine::Animator>() : nullptr;
    if (Engine::SequencePlayer* player = sequence.Get()) {
      // Bind before Play; with no starter the track is bound to null.
      for (const auto& track : player->Outputs())
        if (track.name == kAnimationTrack) {
          player->SetBinding(track.name, animator);
          break;
        }
      player->Play();
    }
  }
  Cutscene::DialogUI* box = Cutscene::DialogUI::Instance();
  if (!box) return;
  // This older text is fixed English, with the quantity always shown.
  box->ShowNotification(added ? "Received " + (inventorySlot->item ? inventorySlot->item->displayName.Value() : std::string()) +
                                    " " + std::to_string(inventorySlot->quantity)
                              : Common::LocStrings::InventoryFull().Value());
}

}  // namespace Orv::Rpg
