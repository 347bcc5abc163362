#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/core/FiniteStateMachine.h"
#include "framework/menus/IMultiMenu.h"
#include "world/events/EventInteraction.h"

namespace Orv::Engine {
class Animator;
class Button;
class InputField;
class Label;
}  // namespace Orv::Engine
namespace Orv::Common {
class CameraController;
class UIController;
}  // namespace Orv::Common

namespace Orv::Rpg {

class BoolCondition;
class Condition;
class TerminalUI;

// A door that opens and closes by itself: it stands open exactly while its condition does not
// hold. While it moves it may point the camera at itself and freeze the field.
class DoorEventInteraction : public Engine::Component {
 public:
  static constexpr const char* StateIdle = "StateIdle";
  static constexpr const char* StateAnimating = "StateAnimating";

  Engine::Handle<Condition> condition;   // the one on the door's object by default
  Engine::Handle<Engine::Animator> animator;  // the door's own by default; bool "IsOpen"
  Common::FiniteStateMachine stateMachine;
  bool isDoorOpen = false;  // the pose, read from the animator at the first frame
  bool showCam = true;
  float animatingDuration = 3.0f;
  float ctrAnimatingDuration = 0.0f;
  Engine::Handle<Common::CameraController> camController;

  void Awake() override;
  void Start() override;
  void Update() override { stateMachine.Step(); }
  void OnDestroy() override;

 private:
  bool ConditionHolds();
  void IdleStep();
  void AnimatingEnter();
  void AnimatingStep();
  void AnimatingExit();
  bool m_holdsGlobal = false;
};

// A switch: pressing it sets its flag (again, when already set) and says "Open".
class SwitchEventInteraction : public EventInteraction {
 public:
  Engine::Handle<BoolCondition> boolCondition;  // the one on its own object by default

  SwitchEventInteraction() { eventType = EventInteractionType::ButtonPress; }
  void OpenDoor(bool success);

  void InitOnCreate() override;
  void RunInteraction() override;
  void FinishInteraction() override;
  std::string EventInteractionPrompt() const override;
};

// A keypad terminal: the typed code against its passcode writes its flag either way and drives
// a door animator of its own.
class TerminalEventInteraction : public EventInteraction {
 public:
  Engine::Handle<TerminalUI> terminalUI;
  Engine::Handle<BoolCondition> boolCondition;  // the one on its own object by default
  std::string password;
  Engine::Handle<Engine::Animator> door;  // bool "isOpen"

  TerminalEventInteraction() { eventType = EventInteractionType::ButtonPress; }
  // Writes the verdict, refreshes the door and ends the run.
  void RunPasscode(bool success);
  // The keypad was left without a verdict: the run ends, nothing is written.
  void LeftWithoutCode();
  void RefreshDoor();

  void InitOnCreate() override;
  void InitOnSceneReady() override { RefreshDoor(); }
  void RunInteraction() override;
  void FinishInteraction() override;
  std::string EventInteractionPrompt() const override;
};

// The keypad screen of a terminal: ten digits, OK and exit; the field keeps the last four digits.
class TerminalUI : public Engine::Component, public Common::IMultiMenu {
 public:
  static constexpr float kVerdictSeconds = 2.0f;

  int textSizeLimit = 4;
  Engine::Handle<Engine::InputField> codeInput;
  Engine::Handle<Engine::Label> statusMessage;
  std::array<Engine::Handle<Engine::Button>, 10> digits;  // b0 .. b9
  Engine::Handle<Engine::Button> bExit;
  Engine::Handle<Engine::Button> bOK;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<TerminalEventInteraction> terminalEvent;

  TerminalUI() { DoesNotStep(); }

  void CallMenu(TerminalEventInteraction& terminal);
  void InputEnter(const std::string& digit);
  // Compares once per opening; further confirmations wait for the verdict.
  void RunOk();
  void RunSuccess();
  void RunFail();
  const std::string& code() const { return m_code; }

  void ShowMenu() override;
  void HideMenu() override;
  void DisableMenu() override;
  void SelectIndex(int) override {}
  int GetSelectedIndex() override { return -1; }

 private:
  void Listen(bool on);
  void SetCode(std::string code);
  std::string m_code;
  bool m_verdict = false;  // a confirmation of this opening is being shown or was applied
  std::array<Engine::Connection, 10> m_digitClicks;
  Engine::Connection m_okClick;
  Engine::Connection m_exitClick;
};

}  // namespace Orv::Rpg
