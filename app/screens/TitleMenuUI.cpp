/*
 * Runs the title screen and its credits panel on the shared menu stack, and the phone start that
 * leads into the title. TitleMenuUI::Start applies the options and, after a delay, CallMenu pushes
 * the screen; ShowMenu then binds the buttons and builds the rows. New Game and Continue first
 * pass BeginTransition, which closes the menu and leaves a timer to do the rest, while the other
 * choices open their own screen or question. The flag transitioning blocks a second choice until
 * CallMenu clears it.
 */
#include "app/screens/TitleMenuUI.h"

#include "app/save/Saver.h"
#include "app/screens/LoadUI.h"
#include "app/screens/OptionsMenuUI.h"
#include "app/screens/ScreenServices.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/game/GameOptions.h"
#include "framework/input/Command.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/services/AudioManager.h"
#include "framework/text/LocStrings.h"
#include "menus/common/InfoUI.h"
#include "rpg/PlayerParty.h"
#include "menus/shop/ShopServices.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"

namespace Orv::Vellora {

using Common::LocStrings;
using Common::MultiMenuController;

namespace {
void Push(Common::IMultiMenu& screen, bool disableBack) {
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->NextMenu(screen, disableBack);
  else Engine::Log::Error("Screens: no menu stack in the loaded scenes");
}

// Switches the button on as well as setting it up, because Deactivate switched it off when the
// screen was last hidden. A button the scene does not have is skipped. The actions passed in
// capture the screen, so the screen must live as long as the button can be pressed.
void Bind(const Engine::Handle<Common::OrvButton>& button, const std::string& name, std::function<void()> action,
          const std::string& shortcut) {
  Common::OrvButton* b = button.Get();
  if (!b) return;
  b->gameObject().SetActive(true);
  b->SetupButton(std::make_shared<Common::GenericButtonCommand>(name, "", std::move(action), nullptr, shortcut));
}

void Deactivate(const Engine::Handle<Common::OrvButton>& button) {
  if (Common::OrvButton* b = button.Get()) b->gameObject().SetActive(false);
}

// The newest slot, autosaves included; "" when there is none or the scan fails.
std::string LatestSave() {
  Saver* saver = ScreenServices::GameSaver();
  if (!saver) return {};
  // ShowMenu calls this after it has destroyed the old rows, so an exception let through here
  // would leave the title with an empty list.
  try {
    return saver->GetLatestSaveFile(true);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("TitleMenuUI: the saves could not be listed: ") + e.what());
    return {};
  }
}
}  // namespace

// ---- Credits ----

void CreditsUI::CallMenu() { Push(*this, false); }

void CreditsUI::DoBack() {
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->PreviousMenu();
}

void CreditsUI::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  Bind(backButton, LocStrings::PromptBack().Value(), [this] { DoBack(); }, "UICancel");
}

void CreditsUI::HideMenu() {
  // This button and the title's Quit both answer to "UICancel", so each screen switches its own
  // off when it hides; otherwise one press could reach both.
  Deactivate(backButton);
  if (auto* panel = uiController.Get()) panel->Hide();
}

// ---- Title ----

void TitleMenuUI::Start() {
  if (Common::GameOptions* options = ScreenServices::Options()) options->ApplySettings();
  if (Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty()) party->SetPartyEvent(true);
  Invoke("CallMenu", kStartDelay, [this] { CallMenu(); });
}

void TitleMenuUI::CallMenu() {
  // Cleared on every way back to the title, so that after a refused load in Continue the player
  // can choose again.
  transitioning = false;
  Push(*this, true);
}

void TitleMenuUI::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  Bind(creditsButton, LocStrings::Credits().Value(), [this] { DoCredits(); }, "UIAlt");
  Bind(quitButton, LocStrings::Quit().Value(), [this] { DoQuit(); }, "UICancel");

  Common::SelectionMenu* list = menu.Get();
  if (!list) return;
  // The rows are built anew at each show: the Continue row follows the saves as they are now, and
  // a second show does not add a second set.
  list->DestroyButtons();
  // With ownSound the row's usual sound is off, because BeginTransition plays newGameClip for that
  // choice.
  auto row = [&](const Common::LocalizedText& name, std::function<void()> action, bool ownSound) {
    auto command = std::make_shared<Rpg::GenericButtonInfoCommand>(name.Value(), "", std::move(action));
    command->disableHelp = true;
    command->SetDisableSound(ownSound);
    list->AddButton(command, false, true, false);
    return command;
  };
  // Without a save the pointer is null and the list has three rows, so New Game becomes the first
  // button and gets the selection below.
  continuegame = LatestSave().empty() ? nullptr : row(LocStrings::ContinueGame(), [this] { DoContinue(); }, true);
  newgame = row(LocStrings::NewGame(), [this] { DoNewGame(); }, true);
  loadgame = row(LocStrings::LoadGame(), [this] { DoLoad(); }, false);
  settings = row(LocStrings::Settings(), [this] { DoOptions(); }, false);
  list->SelectFirstButton();
}

void TitleMenuUI::HideMenu() {
  if (auto* panel = uiController.Get()) panel->Hide();
  Deactivate(creditsButton);
  Deactivate(quitButton);
}

void TitleMenuUI::SelectIndex(int index) {
  if (Common::SelectionMenu* list = menu.Get()) list->SelectIndex(index);
}

int TitleMenuUI::GetSelectedIndex() {
  Common::SelectionMenu* list = menu.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

bool TitleMenuUI::BeginTransition() {
  // A double press on New Game gets true once and false the second time, so a single timer is
  // started.
  if (transitioning) return false;
  transitioning = true;
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->CloseMenu();
  if (Common::AudioManager* audio = Common::AudioManager::Instance()) audio->PlayOneShot(newGameClip.Get());
  return true;
}

void TitleMenuUI::DoNewGame() {
  if (BeginTransition()) Invoke("NewGame", kChoiceDelay, [this] { NewGame(); });
}

void TitleMenuUI::NewGame() {
  ScreenServices::NewGame();
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->CloseAllMenus();
}

void TitleMenuUI::DoContinue() {
  if (BeginTransition()) Invoke("Continue", kChoiceDelay, [this] { Continue(); });
}

void TitleMenuUI::Continue() {
  // The saves are scanned again: one may have gone during the wait, and the closed title must not
  // be left behind with nothing to load.
  const std::string slot = LatestSave();
  // The empty name is tested first, so LoadGame is asked only for a slot the scan has just found.
  if (!slot.empty() && ScreenServices::LoadGame(slot)) return;
  MultiMenuController* menus = MultiMenuController::Instance();
  // With nothing on the stack there is no dialog whose closing could bring the title back, so it
  // is called at once.
  if (!menus || menus->IsEmpty()) return CallMenu();
  // The refusal is up; the title comes back once it is answered.
  m_refusalClosed = menus->OnDialogClosed.Add([this] {
    // Disconnected first, so that this runs once; otherwise each dialog closed later would push
    // the title again.
    m_refusalClosed.Disconnect();
    CallMenu();
  });
}

void TitleMenuUI::Load() {
  if (LoadUI* load = LoadUI::Instance()) load->CallMenu(false);
  else Engine::Log::Error("TitleMenuUI: no load screen in the loaded scenes");
}

void TitleMenuUI::Options() {
  if (OptionsMenuUI* options = OptionsMenuUI::Instance()) options->CallMenu();
  else Engine::Log::Error("TitleMenuUI: no options screen in the loaded scenes");
}

void TitleMenuUI::DoCredits() {
  if (CreditsUI* credits = creditsUI.Get()) credits->CallMenu();
}

void TitleMenuUI::DoQuit() {
  // Quit is off while the question is up, so its shortcut cannot ask a second time. QuitNo
  // switches it on again; QuitYes need not, as the application ends.
  Deactivate(quitButton);
  Common::ModalPanelUI::YesNo(LocStrings::ExitGame().Value(), [this] { QuitYes(); }, [this] { QuitNo(); });
}

void TitleMenuUI::QuitYes() {
  Common::ModalPanelUI::Close();
  Engine::Application::Quit();
}

void TitleMenuUI::QuitNo() {
  if (Common::OrvButton* b = quitButton.Get()) b->gameObject().SetActive(true);
  Common::ModalPanelUI::Close();
}

void MobileTitleStart::Start() {
  auto* menus = Common::MultiMenuController::Instance();
  if (!menus || !Rpg::ShopServices::CallSupportStore()) {
    Instance_OnDialogClosed();
    return;
  }
  m_closed = menus->OnDialogClosed.Add([this] {
    // Closing a dialog that lay over the store also arrives here, so the title waits until the
    // stack is empty. The stack is looked up again because it may have gone since Start.
    const auto* stack = Common::MultiMenuController::Instance();
    if (!stack || stack->IsEmpty()) Instance_OnDialogClosed();
  });
}

void MobileTitleStart::Instance_OnDialogClosed() {
  // Start also comes here directly, with nothing connected. After a real connection this keeps a
  // later dialog from starting the game again.
  m_closed.Disconnect();
  Rpg::RpgController* game = Rpg::RpgController::Instance();
  Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  if (!game || !party) return;
  // Written before StartGame, so that the party already points at the title scene when the game
  // starts.
  party->sceneName = Rpg::RpgValues::Current().titleScene;
  game->StartGame();
}

}  // namespace Orv::Vellora
