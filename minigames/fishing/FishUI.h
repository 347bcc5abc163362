#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Orv::Common {
class EnergyBar;
class OrvButton;
class UIController;
}  // namespace Orv::Common

namespace Orv::Rpg {
class EventInteraction;
}

namespace Orv::Fishing {

class FishMinigame;

// The fishing screen over the spot's view: the Reel, Help and Exit buttons, the line-tension
// gauge, the help overlay and the quit question. It is shown directly by the minigame, not
// through the menu stack.
class FishUI : public Engine::Component {
 public:
  static constexpr const char* kReel = "Reel";
  static constexpr const char* kHelp = "Help";
  static constexpr const char* kExit = "Exit";
  static constexpr const char* kQuitPrompt = "Quit Fishing?";

  Engine::Handle<Common::OrvButton> reelButton, helpButton, quitButton;
  Engine::Handle<Common::EnergyBar> fishBar;
  Engine::Handle<Engine::GameObject> fishTutorial;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<FishMinigame> fishMinigame;                   // set by FishMinigame::RunMinigame
  Engine::Handle<Rpg::EventInteraction> fishEventInteraction;  // the spot that runs, likewise
  bool showingTutorial = false;
  bool isEnabled = false;
  bool isQuitting = false;

  FishUI() = default;

  void Show();
  void Hide();
  void ShowButton();
  void HideButton();
  void ShowBar();
  void HideBar();
  void SetBar(float value);

  void Reel();
  void Help();
  void Quit();
  void QuitYes();
  void QuitNo();

  void Start() override;
  void OnDestroy() override;

 private:
  // The question's answer ends the question before its frame is over: the press that gave it
  // must not reach the Reel button as well.
  void EndQuestion();
  bool m_holdsPause = false;  // the quit question paused the game and has not resumed it
  int64_t m_answeredFrame = -1;
};

}  // namespace Orv::Fishing
