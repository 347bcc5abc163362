/*
 * Runs the shop's reforge flow as two stacked menus: a list of the party's unidentified equipment,
 * then a roll screen that animates and reveals the reward. Confirming a row calls Reforge::Start,
 * and an Ok result hands the piece and its reward to the roll screen, which counts down in Update
 * while a repeating invoke flashes candidates. When the time is up, Collect swaps the panels and
 * sets up both buttons: DoCollect stores the reward and leaves, DoReroll takes a new reward and
 * restarts the countdown. The flag running gates the countdown, and canExit gates the two button
 * actions.
 */
#include "menus/shop/ShopReforgeUI.h"

#include <memory>
#include <string>

#include "framework/menus/MultiMenuController.h"
#include "framework/services/AudioManager.h"
#include "framework/text/LocStrings.h"
#include "menus/common/InfoUI.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/ItemInfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/common/Widgets.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Reforge.h"
#include "world/quests/QuestEventManager.h"

namespace Orv::Rpg {

namespace {

using Common::LocStrings;
using ShopScreen::PartyInventory;
using ShopScreen::StripText;

constexpr float kTick = 0.2f;  // seconds between two flashed candidates
// Names the repeating invoke, so that InitDuration and Collect cancel the same one that was
// started.
constexpr const char* kChangeItem = "ChangeItemRandomly";

Common::AudioManager* Audio() { return Common::AudioManager::Instance(); }

void SetObject(const Engine::Handle<Engine::GameObject>& object, bool active) { Widgets::SetActive(object, active); }

}  // namespace

// ---- The list ----

void ShopReforgeUI::CallMenu() {
  ShopScreen::Push(*this);
  if (ItemInfoUI* panel = itemInfoUI.Get()) panel->Clear();
}

void ShopReforgeUI::ShowMenu() {
  ShowList();
  ShopScreen::ShowStrip(LocStrings::MenuReforge().Value(), "Reforge an item into its true form.");
  BuildMenu();
  Listen([this](const InventorySlotPtr& slot) { Reforge(slot); },
         [this](const InventorySlotPtr& slot) {
           if (ItemInfoUI* panel = itemInfoUI.Get(); panel && slot) panel->SetupItem(*slot, MenuItemType::reforge);
         });
}

// Picks the equipment whose item still has an unidentified attribute. Without a party inventory
// the bag stays empty and the rows are set to nothing.
void ShopReforgeUI::BuildMenu() {
  isEnabled = true;
  InventoryBag pieces;
  if (const Inventory* party = PartyInventory())
    for (const auto& slot : party->equipments)
      if (slot && slot->item && slot->item->GetUnidentified()) pieces.push_back(slot);
  if (InventoryMenuUI* rows = inventoryMenuUI.Get()) rows->SetMenu(pieces, MenuItemType::reforge);
}

void ShopReforgeUI::Reforge(const InventorySlotPtr& slot) {
  Inventory* party = PartyInventory();
  // isEnabled is false until BuildMenu has run, so an earlier confirmation is ignored.
  if (!slot || !isEnabled || !party) return;
  const ReforgeRoll roll = Reforge::Start(*party, slot);
  switch (roll.result) {
    case ReforgeResult::Ok:
      if (shopReforgeFlairUI) shopReforgeFlairUI->CallMenu(slot, roll.reward);
      return;
    case ReforgeResult::NotEnoughGold: StripText(LocStrings::NotEnoughGold().Value()); break;
    case ReforgeResult::InventoryFull: StripText(LocStrings::InventoryFull().Value()); break;
    // These two refusals leave the strip's text as it is; only the wrong sound tells the player.
    case ReforgeResult::NothingToRoll:
    case ReforgeResult::NotUnidentified: break;
  }
  ShopScreen::PlayWrong();
}

void ShopReforgeUI::DoResume() { ShopScreen::Back(); }

// ---- The roll ----

void ShopReforgeFlairUI::CallMenu(const InventorySlotPtr& piece, const InventorySlotPtr& rolled) {
  udInv = piece;
  // A plain pointer taken from the piece's item. It is null when the piece or its item is missing,
  // and then no candidates flash.
  ud = piece && piece->item ? piece->item->GetUnidentified() : nullptr;
  reward = rolled;
  ShopScreen::Push(*this);
  InitDuration();
}

void ShopReforgeFlairUI::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  if (InfoUI* strip = InfoUI::Instance()) {
    strip->Show("Reforging", false, true, true, true);
    strip->SetText(std::string("Reforging item..."));
    strip->ShowGoldPanel();
  }
}

void ShopReforgeFlairUI::HideMenu() {
  if (auto* panel = uiController.Get()) panel->Hide();
  ShopScreen::ClearStrip();
}

// The index is ignored because GetSelectedIndex reports -1 here; focus goes to the collect button.
void ShopReforgeFlairUI::SelectIndex(int) {
  if (Common::OrvButton* button = collect.Get()) Common::MultiMenuController::SelectButton(&button->gameObject());
}

// Used for the first roll and for each paid reroll, so reward must be set before the call.
// Clearing canExit makes DoCollect and DoReroll return early until Collect runs.
void ShopReforgeFlairUI::InitDuration() {
  ctrDuration = duration;
  running = true;
  canExit = false;
  SetObject(panelRoll, true);
  SetObject(panelCollect, false);
  SetObject(auraeffect, false);
  Widgets::SetBar(loadingBar, 0.0f);
  CancelInvoke(kChangeItem);
  InvokeRepeating(kChangeItem, kTick, kTick, [this] { ChangeItemRandomly(); });
}

void ShopReforgeFlairUI::Update() {
  if (!running) return;
  if (ctrDuration > 0.0f) {
    ctrDuration -= world().deltaTime();
    // Fraction of the time gone: with duration 2.0 and 0.5 seconds left, the bar stands at 0.75.
    Widgets::SetBar(loadingBar, (duration - ctrDuration) / duration);
  } else {
    Collect();
  }
}

void ShopReforgeFlairUI::ChangeItemRandomly() {
  // No new candidate in the last fifth of a second: 0.3 seconds left still flashes one, 0.1 does
  // not.
  if (ctrDuration < kTick || !ud || !reward) return;
  if (auto* audio = Audio()) audio->PlayOneShot(sndTick.Get());
  // Candidates are for display only and never reach reward, so the animation cannot change what
  // the player gets.
  InventorySlotPtr candidate = ud->GetTreasure(*reward);
  if (!candidate) return;
  Widgets::SetText(itemName, candidate->GetDisplayString());
  Widgets::SetText(itemInfo, candidate->GetEquipmentInfo());
  if (Engine::Image* image = icon.Get(); image && candidate->item) image->sprite = candidate->item->icon;
}

void ShopReforgeFlairUI::Collect() {
  ctrDuration = 0.0f;
  CancelInvoke(kChangeItem);
  running = false;
  canExit = true;
  SetObject(panelRoll, false);
  SetObject(panelCollect, true);
  SetObject(auraeffect, true);
  const int32_t price = udInv ? Reforge::Price(*udInv) : 0;
  const std::string name = reward ? reward->GetDisplayString() : std::string();
  if (Common::OrvButton* button = collect.Get()) {
    button->SetupButton(std::make_shared<GenericButtonInfoCommand>(
        LocStrings::Collect().Value(), LocStrings::CollectHelp().Value() + " " + name, [this] { DoCollect(); }));
    Common::MultiMenuController::SelectButton(&button->gameObject());
  }
  if (Common::OrvButton* button = reroll.Get())
    button->SetupButton(std::make_shared<GenericButtonInfoCommand>(
        LocStrings::ReforgeAgain().Value() + " [" + std::to_string(price) + "]",
        LocStrings::ReforgeAgainHelp().Value() + " " + LocStrings::Price().Value() + ": " + std::to_string(price) +
            LocStrings::Currency().Value(),
        [this] { DoReroll(); }));
  if (auto* audio = Audio()) {
    // The comparison is strict: a reward of quality rare itself gets the common sound.
    if (reward && reward->quality > InventorySlotQuality::rare) audio->PlayRareItem();
    else audio->PlayCommonItem();
  }
  if (EquipWindow* window = equipWindow.Get(); window && reward) window->SetupEquip(reward.get(), "");
}

void ShopReforgeFlairUI::DoCollect() {
  Inventory* party = PartyInventory();
  PlayerParty* owner = RpgController::PlayerParty();
  if (!canExit || !party || !owner) return;
  // If the reward does not fit, the screen stays open with reward and canExit untouched, so both
  // buttons keep working.
  if (!Reforge::Collect(*party, reward, owner->partyStats)) {
    StripText(LocStrings::InventoryFull().Value());
    ShopScreen::PlayWrong();
    return;
  }
  QuestEventManager::TriggerReforge();
  ShopScreen::Back();
}

void ShopReforgeFlairUI::DoReroll() {
  Inventory* party = PartyInventory();
  if (!canExit || !party || !udInv) return;
  const ReforgeRoll roll = Reforge::Reroll(*party, *udInv);
  if (roll.result == ReforgeResult::NotEnoughGold) {
    StripText(LocStrings::NotEnoughGold().Value());
    return;
  }
  // The old reward is replaced only by a successful reroll; after a refusal it can still be
  // collected.
  if (roll.result != ReforgeResult::Ok) return;
  reward = roll.reward;
  InitDuration();
}

}  // namespace Orv::Rpg
