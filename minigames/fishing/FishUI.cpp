/*
 * Joins the fishing screen's buttons and widgets to the minigame and to the fishing spot. Start
 * binds the three buttons; reel presses go on to the minigame, while the exit button raises a
 * yes/no dialog and pauses the game. Either answer runs through EndQuestion, which lifts the pause
 * and closes the dialog, and a yes then finishes the spot. isQuitting spans the open question, and
 * m_holdsPause records whether a pause is still owed back.
 */
#include "minigames/fishing/FishUI.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/Command.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/EnergyBar.h"
#include "framework/widgets/OrvButton.h"
#include "minigames/fishing/FishMinigame.h"
#include "world/events/EventInteraction.h"

namespace Orv::Fishing {

namespace {
void SetActive(Engine::Component* part, bool on) {
  if (part) part->gameObject().SetActive(on);
}

// A button whose name and description are its text, run by a click or its shortcut action.
void Bind(Common::OrvButton* button, const char* text, const char* shortcut, std::function<void()> action,
          bool silent = false) {
  if (!button) return;
  auto command = std::make_shared<Common::GenericButtonCommand>(std::string(text), std::string(text), std::move(action),
                                                               std::function<void()>{}, std::string(shortcut));
  command->SetDisableSound(silent);
  button->SetupButton(command);
}
}  // namespace

void FishUI::Start() {
  Bind(reelButton.Get(), kReel, "UISubmit", [this] { Reel(); }, true);
  Bind(helpButton.Get(), kHelp, "UIAlt", [this] { Help(); });
  Bind(quitButton.Get(), kExit, "UICancel", [this] { Quit(); });
}

void FishUI::OnDestroy() {
  // A screen that goes while asking must not leave the game paused behind it.
  if (m_holdsPause) Common::GameToolbox::Resume();
  m_holdsPause = false;
}

void FishUI::Show() {
  if (auto* panel = uiController.Get()) panel->Show();
  isEnabled = true;
}

void FishUI::Hide() {
  if (auto* panel = uiController.Get()) panel->Hide();
  isEnabled = false;
}

void FishUI::ShowButton() { SetActive(reelButton.Get(), true); }
void FishUI::HideButton() { SetActive(reelButton.Get(), false); }
void FishUI::ShowBar() { SetActive(fishBar.Get(), true); }
void FishUI::HideBar() { SetActive(fishBar.Get(), false); }

void FishUI::SetBar(float value) {
  if (auto* bar = fishBar.Get()) bar->SetValue(value);
}

void FishUI::Reel() {
  // The submit that answers the quit question must not reel as well: that could lose the fish.
  if (!isEnabled || isQuitting || Engine::Time::frameCount() == m_answeredFrame) return;
  if (FishMinigame* game = fishMinigame.Get()) game->Reel();
}

// The overlay is switched from the old flag and the flag flips afterwards: with showingTutorial
// false, the press shows the overlay and leaves the flag true.
void FishUI::Help() {
  if (Engine::GameObject* overlay = fishTutorial.Get()) overlay->SetActive(!showingTutorial);
  showingTutorial = !showingTutorial;
}

void FishUI::Quit() {
  // A second press while the question is open would pause again, yet EndQuestion resumes just
  // once.
  if (isQuitting) return;
  if (!Common::ModalPanelUI::Instance()) {
    // Nobody could ask: leaving is what the player asked for.
    Engine::Log::Error("FishUI '" + name() + "': no dialog to ask with; fishing ends");
    if (IFishingSpot* spot = SpotOf(fishEventInteraction.Get())) spot->FinishFish();
    return;
  }
  isQuitting = true;
  // m_holdsPause is set only when a toolbox took the pause, so the later Resume has a Pause to
  // match.
  if (Common::GameToolbox::Instance()) {
    Common::GameToolbox::Pause();
    m_holdsPause = true;
  }
  // The dialog can outlive this screen, so the callbacks hold a handle instead of `this`. If the
  // screen is gone, the answer merely closes the dialog.
  const Engine::Handle<FishUI> self(this);
  Common::ModalPanelUI::YesNo(
      kQuitPrompt,
      [self] {
        if (FishUI* ui = self.Get()) ui->QuitYes();
        else Common::ModalPanelUI::Close();
      },
      [self] {
        if (FishUI* ui = self.Get()) ui->QuitNo();
        else Common::ModalPanelUI::Close();
      });
}

void FishUI::EndQuestion() {
  isQuitting = false;
  // An answer in frame 120 blocks Reel for the rest of frame 120, and frame 121 accepts it again.
  // isQuitting alone would not do, as it is already false here.
  m_answeredFrame = Engine::Time::frameCount();
  if (m_holdsPause) Common::GameToolbox::Resume();
  m_holdsPause = false;
  Common::ModalPanelUI::Close();
}

void FishUI::QuitNo() { EndQuestion(); }

void FishUI::QuitYes() {
  // The question ends first, so the game is running again and the dialog is closed before the spot
  // finishes.
  EndQuestion();
  if (IFishingSpot* spot = SpotOf(fishEventInteraction.Get())) spot->FinishFish();
}

}  // namespace Orv::Fishing
