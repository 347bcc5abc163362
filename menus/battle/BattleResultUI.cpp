/*
 * Shows the outcome of a battle on the menu stack, as a victory screen with experience bars and
 * loot or as a defeat screen with a few choices. ShowVictory stores the result first, then binds
 * one bar per active hero and pushes the screen; ShowMenu builds the loot rows from what was
 * stored. The bars report back to the victory screen, which plays each of its sounds once per
 * victory however many heroes gain experience or levels.
 */
#include "menus/battle/BattleResultUI.h"

#include <algorithm>

#include "battle/arena/BattleArena.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/services/AudioManager.h"
#include "framework/text/LocStrings.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/InfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/common/Widgets.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/InventorySlotCommand.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::MultiMenuController;

namespace {

// The caller's flag is set before the audio manager is looked up, so a sound missed for want of a
// manager is not tried again.
void PlayOnce(bool& played, const Engine::AssetRef<Engine::AudioClip>& clip) {
  if (played) return;
  played = true;
  if (auto* audio = Common::AudioManager::Instance()) audio->PlayOneShot(clip.Get());
}

void Push(Common::IMultiMenu& screen) {
  if (auto* menus = MultiMenuController::Instance()) menus->NextMenu(screen, false);
  else Engine::Log::Error("Battle result screen: no menu stack in the loaded scenes");
}

}  // namespace

// ---- Hero bar ----

void BattleVictoryHeroXP::SetUnit(Engine::GameObject& heroObject, BattleVictoryUI& screen) {
  battleVictoryUI = screen;
  // A bar is reused from battle to battle, so the former hero's listeners go before the new hero
  // is taken.
  RemoveAllListeners();
  hero = heroObject.GetComponent<UnitStats>();
  if (UnitStats* stats = hero.Get()) {
    m_expChanged = stats->OnEXPChanged.Add([this] { RefreshValues(); });
    m_levelUp = stats->OnLevelUp.Add([this] {
      // The level-up mark stays on until the next SetUnit switches it off.
      Widgets::SetActive(lvlup, true);
      if (BattleVictoryUI* ui = battleVictoryUI.Get()) ui->PlayLevelUpSound();
      RefreshValues();
    });
  }
  if (const auto* info = heroObject.GetComponent<HeroUnitInfo>(); info && portrait) portrait->sprite = info->battlePortrait;
  Widgets::SetActive(lvlup, false);
  // Fills the bar at once, and through RefreshValues also asks the screen for the experience
  // sound, so the first bar bound already triggers it.
  RefreshValues();
}

void BattleVictoryHeroXP::RefreshValues() {
  if (const UnitStats* stats = hero.Get()) Widgets::SetBar(expBar, stats->GetExpPct());
  if (BattleVictoryUI* ui = battleVictoryUI.Get()) ui->PlayExpSound();
}

void BattleVictoryHeroXP::RemoveAllListeners() {
  m_expChanged.Disconnect();
  m_levelUp.Disconnect();
}

// ---- Victory ----

void BattleVictoryUI::ShowVictory(BattleArena& arena, Inventory& loot, float won, const InventoryBag& refused) {
  battleArena = arena;
  inventory = loot;
  exp = won;
  leftBehind = refused;
  // Must be reset before the bars are bound below, since binding asks for the experience sound;
  // the arena is stored earlier for the same reason, as it decides which clip is played.
  isExpSoundPlayed = isLevelUpSoundPlayed = false;
  const PlayerParty* party = RpgController::PlayerParty();
  for (std::size_t i = 0; i < expHuds.size(); ++i) {
    BattleVictoryHeroXP* bar = expHuds[i].Get();
    if (!bar) continue;
    Engine::GameObject* hero = party && i < party->activeParty.size() ? party->activeParty[i].Get() : nullptr;
    // Switched on first: a bar that comes on later must not drop what it was just bound to.
    bar->gameObject().SetActive(hero != nullptr);
    if (hero) bar->SetUnit(*hero, *this);
  }
  Push(*this);
}

bool BattleVictoryUI::Close() {
  // Stops the bars first, so experience gained after closing no longer redraws them or calls for
  // sounds. The result is true in every case, even without a menu stack.
  for (auto& bar : expHuds)
    if (BattleVictoryHeroXP* b = bar.Get()) b->RemoveAllListeners();
  if (auto* menus = MultiMenuController::Instance()) menus->CloseAllMenus();
  return true;
}

void BattleVictoryUI::PlayExpSound() {
  const BattleArena* arena = battleArena.Get();
  // The boss clip needs an arena that still exists; once it is gone the short clip is used.
  PlayOnce(isExpSoundPlayed, arena && arena->isBoss ? expClip : expClipShort);
}

void BattleVictoryUI::PlayLevelUpSound() { PlayOnce(isLevelUpSoundPlayed, levelupClip); }

void BattleVictoryUI::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  SelectionMenuItem* list = selectionMenu.Get();
  if (!list) return;
  // The rows are rebuilt from the stored result on every showing; without clearing them, a second
  // showing would list everything twice.
  list->DestroyButtons();
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  const Inventory* loot = inventory.Get();
  // A piece the party did not get says why on its line.
  auto row = [list](const InventorySlotPtr& slot, bool refused) {
    list->AddInventorySlot(slot, MenuItemType::victory, true, false);
    // The row just added is the last one, so its index is the count minus one. If the button or
    // its command is not of the expected kind, the row simply stays without the note.
    Engine::GameObject* made = refused ? list->GetButton(list->ButtonCount() - 1) : nullptr;
    auto* button = made ? made->GetComponent<Common::OrvButton>() : nullptr;
    if (auto* command = button ? dynamic_cast<Common::Command*>(button->command.get()) : nullptr) {
      command->SetInfo2(Common::LocStrings::InventoryFull().Value());
      button->RefreshInfo();
    }
  };
  if (db) {
    // Experience and gold are listed like loot, as slots of two database items with the amount as
    // their count. The cast keeps amounts too large for an int32_t at its limit. Without a
    // database both rows are left out.
    row(std::make_shared<InventorySlot>(db->exp.Get(), Engine::Math::SaturateCast<int32_t>(exp)), false);
    row(std::make_shared<InventorySlot>(db->gold.Get(), Engine::Math::SaturateCast<int32_t>(loot ? loot->gold : 0.0f)),
        false);
  }
  // A working copy, so leftBehind is still whole when the menu is shown again. Slots are matched
  // by pointer, not by item: with loot A, B, C and refused B, D, the rows are A, B with the note,
  // C, then D with the note.
  InventoryBag unlisted = leftBehind;
  for (const auto& slot : loot ? loot->GetInventorySlots() : InventoryBag()) {
    auto refused = std::find(unlisted.begin(), unlisted.end(), slot);
    const bool isRefused = refused != unlisted.end();
    // Taken out once listed, so the last loop adds only refused slots that the loot does not hold.
    if (isRefused) unlisted.erase(refused);
    row(slot, isRefused);
  }
  for (const auto& slot : unlisted) row(slot, true);
}

void BattleVictoryUI::HideMenu() {
  if (auto* panel = uiController.Get()) panel->Hide();
}

void BattleVictoryUI::SelectIndex(int index) {
  if (SelectionMenuItem* list = selectionMenu.Get()) list->SelectIndex(index);
}

int BattleVictoryUI::GetSelectedIndex() {
  SelectionMenuItem* list = selectionMenu.Get();
  // -1 stands for no list, as a selected row starts at index 0.
  return list ? list->GetSelectedButtonIndex() : -1;
}

// ---- Defeat ----

void BattleDefeatUI::ShowDefeat(BattleArena& arena) {
  battleArena = arena;
  Push(*this);
}

void BattleDefeatUI::BuildMenu() {
  Common::SelectionMenu* list = menu.Get();
  if (!list) return;
  // Clears the old rows first, so building again replaces the choices instead of adding to them.
  list->DestroyButtons();
  loadlast = std::make_shared<GenericButtonInfoCommand>("Continue", "Continue from the last save.", nullptr);
  load = std::make_shared<GenericButtonInfoCommand>("Load", "Load a save file.", nullptr);
  quit = std::make_shared<GenericButtonInfoCommand>("Quit", "Quit to main menu.", [] {
    if (RpgController* game = RpgController::Instance()) game->RestartGame();
  });
  for (const auto& row : {loadlast, load, quit}) list->AddButton(row, false, true, false);
  // Comes after the rows are added, as there is nothing to select before that.
  list->SelectFirstButton();
}

// Shows the panel only; the rows are whatever the last BuildMenu left in the list.
void BattleDefeatUI::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
}

void BattleDefeatUI::HideMenu() {
  if (auto* panel = uiController.Get()) panel->Hide();
}

void BattleDefeatUI::SelectIndex(int index) {
  if (Common::SelectionMenu* list = menu.Get()) list->SelectIndex(index);
}

int BattleDefeatUI::GetSelectedIndex() {
  Common::SelectionMenu* list = menu.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

}  // namespace Orv::Rpg
