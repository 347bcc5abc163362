/*
 * Carries out saving and loading from the slot screens. Showing a screen binds a command to its
 * slot buttons; a click runs that command, which hands the slot name back to the screen. The
 * screen notes it as the current slot, asks first where a save or a running game would be lost,
 * and then calls the saver or the game layer. The question's callback reads the current slot, so
 * it has to be set before asking.
 */
#include "app/save/Saver.h"
#include "app/screens/LoadUI.h"
#include "app/screens/SaveUI.h"
#include "app/screens/ScreenServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "framework/text/LocalizedText.h"
#include "framework/text/FormatText.h"
#include "rpg/RpgController.h"

namespace Orv::Vellora {

using Common::LocStrings;
using Common::MultiMenuController;

namespace {
void Push(Common::IMultiMenu& screen) {
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->NextMenu(screen, false);
  else Engine::Log::Error("Screens: no menu stack in the loaded scenes");
}

bool HasFile(const std::string& slot) {
  Saver* saver = ScreenServices::GameSaver();
  return saver && saver->FileExists(slot);
}

std::string WithSlot(const Common::LocalizedText& text, const std::string& slot) {
  return Common::FormatText(text.Value(), slot);
}

// Refills each button and gives it a fresh command. The command is built with the slot's name as
// it is now, so the buttons must be named beforehand.
template <class Command, class Screen>
void Bind(Screen& screen, SaveSlotsHolder* holder) {
  if (!holder) return;
  for (const auto& button : holder->saveSlots) {
    SaveSlotButton* slot = button.Get();
    if (!slot) continue;
    slot->InitButton();
    if (Common::OrvButton* b = slot->escButton.Get()) b->SetupButton(std::make_shared<Command>(screen, slot->saveslot));
  }
}
}  // namespace

// ---- Save ----

std::string SaveUI::SaveFailedText(const std::string& reason) {
  return Common::FormatText(Common::LocalizedText("Constants/SaveFailed", "Could not save: {0}").Value(), reason);
}

void SaveUI::CallMenu() { Push(*this); }

void SaveUI::ShowMenu() { Open(LocStrings::SaveGame().Value(), "Choose a save slot to save."); }

void SaveUI::RefreshSlots() { Bind<SaveCommand>(*this, m_SaveSlots.Get()); }

// Highlights the newest save's button. If that save has no button here, the first slot is taken;
// if there is no save at all, the first slot whose name lacks the autosave marker, as that one can
// be written to.
void SaveUI::SelectLatestSave() {
  const SaveSlotsHolder* holder = m_SaveSlots.Get();
  if (!holder) return;
  Saver* saver = ScreenServices::GameSaver();
  const std::string latest = saver ? saver->GetLatestSaveFile(false) : "";
  if (!latest.empty()) {
    if (SaveSlotButton* button = ButtonOf(latest)) return Select(*button);
    if (!holder->saveSlots.empty() && holder->saveSlots.front()) Select(*holder->saveSlots.front());
    return;
  }
  for (const auto& button : holder->saveSlots)
    if (button && button->saveslot.find(Saver::autosave) == std::string::npos) return Select(*button);
}

void SaveUI::ClickSaveSlot(const std::string& slot) {
  if (!m_InMenu) return;
  currentSaveSlot = slot;
  // An empty slot has nothing to lose and is written at once, with no dialog to close afterwards.
  if (!HasFile(slot)) return Save(false);
  Common::ModalPanelUI::YesNo(WithSlot(LocStrings::SaveGamePromptOverwrite(), slot), [this] { Save(true); });
}

// Writes to the current slot without asking, so that slot must already have been chosen.
void SaveUI::SaveGame() { Save(false); }

void SaveUI::Save(bool fromDialog) {
  // Only a question that was asked is closed: closing otherwise would pop the save screen itself.
  if (fromDialog) Common::ModalPanelUI::Close();
  Saver* saver = ScreenServices::GameSaver();
  try {
    // Thrown rather than returned, so a missing saver takes the same path as a failed write:
    // logged, and told to the player.
    if (!saver) throw std::runtime_error("the game has no saver");
    saver->Save(currentSaveSlot);
  } catch (const std::exception& e) {
    Engine::Log::Error("SaveUI: slot '" + currentSaveSlot + "' was not saved: " + e.what());
    Common::ModalPanelUI::Ok(SaveFailedText(e.what()), [] { Common::ModalPanelUI::Close(); });
    return;
  }
  // The slot's file has just changed, so the rows are read again before the written slot is
  // highlighted.
  RefreshSlots();
  if (SaveSlotButton* button = ButtonOf(currentSaveSlot)) Select(*button);
}

SaveCommand::SaveCommand(SaveUI& screen, const std::string& slot) : saveUI(&screen), saveslot(slot) {
  SetName(LocStrings::Yes().Value());
  // The test is on the name alone: a slot with "auto" anywhere in it gets a disabled command.
  SetDisabled(slot.find("auto") != std::string::npos);
}

void SaveCommand::Execute() {
  if (SaveUI* screen = saveUI.Get()) screen->ClickSaveSlot(saveslot);
}

// ---- Load ----

void LoadUI::CallMenu(bool gameRunning) {
  isExistingGameRunning = gameRunning;
  Push(*this);
}

void LoadUI::ShowMenu() { Open(LocStrings::LoadGame().Value(), "Choose a save slot to load."); }

void LoadUI::RefreshSlots() { Bind<LoadCommand>(*this, m_SaveSlots.Get()); }

void LoadUI::SelectLatestSave() {
  const SaveSlotsHolder* holder = m_SaveSlots.Get();
  if (!holder) return;
  Saver* saver = ScreenServices::GameSaver();
  const std::string latest = saver ? saver->GetLatestSaveFile(true) : "";
  // The first slot stands in both when there is no save and when the newest one has no button on
  // this screen.
  if (SaveSlotButton* button = latest.empty() ? nullptr : ButtonOf(latest)) return Select(*button);
  if (!holder->saveSlots.empty() && holder->saveSlots.front()) Select(*holder->saveSlots.front());
}

void LoadUI::ClickSaveSlot(const std::string& slot) {
  // A slot without a file is ignored, and the current slot keeps its earlier value.
  if (!m_InMenu || !HasFile(slot)) return;
  currentSaveSlot = slot;
  // With no game running there is no progress to lose, so the load starts without a question.
  if (!isExistingGameRunning) return LoadGame();
  Common::ModalPanelUI::YesNo(WithSlot(LocStrings::LoadGamePromptLong(), slot), [this] {
    // The question goes first, so that the CloseMenu in LoadGame meets this screen and not the
    // dialog.
    Common::ModalPanelUI::Close();
    LoadGame();
  });
}

void LoadUI::LoadGame() {
  // The load is asked first: a slot the game refuses leaves the screens as they were, under the
  // message, instead of a closed title or menu with nothing loading.
  if (!ScreenServices::LoadGame(currentSaveSlot)) return;
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->CloseMenu();
  // The main menu under this screen is only covered, so its flag would stay set.
  if (Rpg::RpgController* game = Rpg::RpgController::Instance()) game->inMainMenu = false;
}

// Unlike a load, a new game reports no result to wait for, so the menu is closed before it is
// asked for.
void LoadUI::NewGame() {
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->CloseMenu();
  ScreenServices::NewGame();
}

LoadCommand::LoadCommand(LoadUI& screen, const std::string& slot) : loadUI(&screen), saveslot(slot) {
  SetName(LocStrings::Yes().Value());
}

void LoadCommand::Execute() {
  if (LoadUI* screen = loadUI.Get()) screen->ClickSaveSlot(saveslot);
}

}  // namespace Orv::Vellora
