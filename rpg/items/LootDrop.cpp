/*
 * Lets the party leader pick up a placed piece once. Start removes a drop whose guid condition
 * already holds, Update counts down the delay, and OnTriggerEnter then offers the piece to the
 * party inventory and destroys the drop on success.
 */
#include "rpg/items/LootDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/Inventory.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Rpg {

void LootDrop::Start() {
  if (auto* guid = GetComponent<IGuidCondition>(); guid && guid->IsValid()) Engine::Destroy(&gameObject());
}

void LootDrop::Update() {
  // The countdown is tested before it is reduced, so the flag turns on one update after the time
  // runs out.
  if (timeToCollect <= 0.0f) enableCollect = true;
  else timeToCollect -= Engine::Time::deltaTime();
}

void LootDrop::OnTriggerEnter(Engine::Collider& other) {
  if (!enableCollect) return;
  PlayerParty* party = RpgController::PlayerParty();
  if (!party || !other.gameObject().CompareTag("Player") || &other.gameObject() != party->GetLeader()) return;
  Inventory* inventory = party->partyInventory.Get();
  // Read before the piece is handed over, so the message can name the item whatever the inventory
  // does with the slot.
  const Item* item = treasure ? treasure->item.Get() : nullptr;
  // A piece the bag has no room for stays here; a drop without an item (already logged by the
  // inventory) goes as usual.
  if (!inventory || (!inventory->AddInventory(treasure.get(), true) && item)) {
    RpgServices::ShowNotification(Common::LocStrings::InventoryFull().Value());
    return;
  }
  RpgServices::ShowNotification(Common::LocStrings::Received().Value() + " " + (item ? item->displayName.Value() : ""));
  const std::string& effect = RpgValues::Current().defaultAssets.pickItemEffect;
  if (!effect.empty()) Engine::GameObject::Instantiate(effect, transform().position(), transform().rotation());
  // Recorded before the drop goes, so that Start finds the condition valid and removes the drop
  // the next time it is loaded.
  if (auto* guid = GetComponent<IGuidCondition>()) guid->RegisterGuid();
  Engine::Destroy(&gameObject());
}

}  // namespace Orv::Rpg
