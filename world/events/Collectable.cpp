/*
 * Gives a treasure to the party's inventory and hides its object until the respawn time has
 * passed. RunInteraction freezes the starter and calls Collect, which either adds the treasure,
 * hides the object and stamps the time under `guid`, or reports a full bag. Both ways lead to a
 * message whose closing calls Finish, and FinishInteraction then releases the starter.
 * InitOnSceneReady reads the stamp back.
 */
#include "world/events/Collectable.h"

#include "framework/core/DateTime.h"
#include "framework/services/AudioManager.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/Item.h"
#include "world/cutscene/DialogUI.h"
#include "world/state/WorldState.h"

namespace Orv::Rpg {

std::string Collectable::ReceivedText(const InventorySlot& slot) {
  std::string text = Common::LocStrings::Received().Value() + " " + (slot.item ? slot.item->displayName.Value() : std::string());
  if (slot.quantity >= 2) text += " x" + std::to_string(slot.quantity);
  return text;
}

void Collectable::InitOnSceneReady() {
  const Common::GameVariables* store = WorldState();
  if (!store) return;
  const Common::DateTime back =
      store->GetCollectableTime(guid).AddSeconds(static_cast<double>(hoursTillRespawn) * 3600.0 +
                                                 static_cast<double>(minutesTillRespawn) * 60.0);
  // With 1 hour and 0 minutes the wait is 3600 seconds: a piece taken at 12:00 is hidden at 12:30
  // and stays visible from 13:00, as only a strictly later time hides it.
  if (back > Common::DateTime::Now()) gameObject().SetActive(false);
}

void Collectable::RunInteraction() {
  SetActorInEvent(eventStarter.Get(), true);
  Collect();
}

void Collectable::Collect() {
  PlayerParty* party = RpgController::PlayerParty();
  Inventory* inventory = party ? party->partyInventory.Get() : nullptr;
  // Taken only once the bag took it: a refused piece stays on the ground, unstamped.
  if (!inventory || !treasure || !inventory->AddInventory(treasure, true)) {
    ShowThenFinish(Common::LocStrings::InventoryFull().Value());
    return;
  }
  gameObject().SetActive(false);
  if (Common::GameVariables* store = WorldState()) store->SetCollectableNow(guid);
  if (auto* audio = Common::AudioManager::Instance()) audio->PlayOneShot(collectClip.Get());
  ShowThenFinish(ReceivedText(*treasure));
}

void Collectable::ShowThenFinish(const std::string& message) {
  Cutscene::DialogUI* box = Cutscene::DialogUI::Instance();
  if (!box) {
    Finish();
    return;
  }
  box->ShowNotification(message);
  // The box is shared, so the handler drops itself first; left connected, it would also answer the
  // closing of later messages.
  m_closed = box->OnDialogClosed.Add([this] {
    m_closed.Disconnect();
    Finish();
  });
}

void Collectable::FinishInteraction() { SetActorInEvent(eventStarter.Get(), false); }

}  // namespace Orv::Rpg
