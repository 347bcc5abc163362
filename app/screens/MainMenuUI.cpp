/*
 * Runs the field's main menu and a second menu of like shape on the shared menu stack. CallMenu
 * pushes a screen with NextMenu; ShowMenu shows its panel and fills the rows, whose callbacks lead
 * to the Do methods. Save, load and options hand over to their own screens, while quitting first
 * asks through a modal with three answers. The inMainMenu flag on RpgController is raised in
 * ShowMenu and dropped in HideMenu or QuitTitle, so it outlasts a DisableMenu.
 */
#include "app/screens/MainMenuUI.h"

#include "app/screens/LoadUI.h"
#include "app/screens/OptionsMenuUI.h"
#include "app/screens/SaveUI.h"
#include "app/screens/ScreenRows.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "menus/common/InfoUI.h"
#include "rpg/RpgController.h"

namespace Orv::Vellora {

using Common::LocStrings;
using Common::MultiMenuController;

using ScreenRows::ClearStrip;

void MainMenuUI::CallMenu() {
  Rpg::RpgController* game = Rpg::RpgController::Instance();
  // With no controller this test is skipped, and the stack alone decides whether the menu may
  // open.
  if (game && game->inAnyMenu) return;
  // Two buttons with its shortcut (the field HUD's and a strip's) may ask in the same frame.
  MultiMenuController* menus = MultiMenuController::Instance();
  if (menus && !menus->Contains(*this)) menus->NextMenu(*this, false);
}

void MainMenuUI::ShowMenu() {
  if (Rpg::RpgController* game = Rpg::RpgController::Instance()) game->inMainMenu = true;
  if (auto* panel = uiController.Get()) panel->Show();
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) strip->Show(LocStrings::MenuMainMenu().Value(), true, true, true, true);
  // Set takes the whole row list at once, so each showing builds the labels again from the current
  // texts. The callbacks capture this, so they must not outlive the screen.
  ScreenRows::Set(menu.Get(), {{LocStrings::SaveGame().Value(), "Save your current progress.", [this] { DoSave(); }},
                    {LocStrings::LoadGame().Value(), "Load a previously saved progress.", [this] { DoLoad(); }},
                    {LocStrings::Settings().Value(), "Change the game options.", [this] { DoOptions(); }},
                    {LocStrings::Quit().Value(), "Quit the current game.", [this] { DoQuit(); }}});
}

void MainMenuUI::Hide() {
  if (auto* panel = uiController.Get()) panel->Hide();
  ClearStrip();
}

void MainMenuUI::HideMenu() {
  if (Rpg::RpgController* game = Rpg::RpgController::Instance()) game->inMainMenu = false;
  Hide();
}

// Unlike HideMenu, this leaves inMainMenu set, so the game still counts the main menu as open
// while a screen opened from it is up.
void MainMenuUI::DisableMenu() { Hide(); }

void MainMenuUI::SelectIndex(int index) { ScreenRows::SelectIndex(menu, index); }

int MainMenuUI::GetSelectedIndex() { return ScreenRows::SelectedIndex(menu); }

void MainMenuUI::DoSave() {
  if (SaveUI* save = SaveUI::Instance()) save->CallMenu();
  else Engine::Log::Error("MainMenuUI: no save screen in the loaded scenes");
}

void MainMenuUI::DoLoad() {
  if (LoadUI* load = LoadUI::Instance()) load->CallMenu(true);
  else Engine::Log::Error("MainMenuUI: no load screen in the loaded scenes");
}

void MainMenuUI::DoOptions() {
  OptionsMenuUI* options = optionsMenuUI.Get();
  // The handle set on this object wins; the singleton is the fallback when that handle is empty.
  if (!options) options = OptionsMenuUI::Instance();
  if (options) options->CallMenu();
  else Engine::Log::Error("MainMenuUI: no options screen in the loaded scenes");
}

void MainMenuUI::ShowQuitMenu() {
  // Nothing is left until an answer is chosen here: Cancel just closes the modal, the second
  // answer goes to the title and the third ends the program.
  Common::ModalPanelUI::Choices(LocStrings::QuitGamePrompt().Value(),
                                {{LocStrings::Cancel().Value(), [this] { QuitNo(); }},
                                 {LocStrings::QuitToTitle().Value(), [this] { QuitTitle(); }},
                                 {LocStrings::ExitGame().Value(), [this] { QuitYes(); }}});
}

void MainMenuUI::QuitNo() { Common::ModalPanelUI::Close(); }

void MainMenuUI::QuitTitle() {
  // The menus close before the restart. Without a controller the method ends after closing them,
  // as there is nothing to restart.
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->CloseAllMenus();
  Rpg::RpgController* game = Rpg::RpgController::Instance();
  if (!game) return;
  // Lowered explicitly, so the flag is down before RestartGame runs and does not depend on how the
  // menus were closed.
  game->inMainMenu = false;
  game->RestartGame();
}

void MainMenuUI::QuitYes() {
  Common::ModalPanelUI::Close();
  Engine::Application::Quit();
}

// ---- The dormant pause menu ----

void DunUIMenu::CallMenu() {
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->NextMenu(*this, false);
}

void DunUIMenu::ShowMenu() {
  m_InMenu = true;
  if (auto* panel = uiController.Get()) panel->Show();
  ScreenRows::Set(menu.Get(), {{"Resume Game", "Exit the menu and resume the game.", [this] { DoTest(); }},
                    {"Save Game", "Save your current progress.", [this] { DoTest(); }},
                    {"Load Game", "Load a previously saved progress.", [this] { DoTest(); }},
                    {"Options", "Change the game options.", [this] { DoTest(); }},
                    {"Quit", "Quit the current game.", [this] { DoTest(); }}});
}

void DunUIMenu::HideMenu() {
  m_InMenu = false;
  if (auto* panel = uiController.Get()) panel->Hide();
  ClearStrip();
}

// m_InMenu stays true here; HideMenu is what lowers it.
void DunUIMenu::DisableMenu() {
  if (auto* panel = uiController.Get()) panel->Hide();
  ClearStrip();
}

void DunUIMenu::SelectIndex(int index) { ScreenRows::SelectIndex(menu, index); }

int DunUIMenu::GetSelectedIndex() { return ScreenRows::SelectedIndex(menu); }

}  // namespace Orv::Vellora
