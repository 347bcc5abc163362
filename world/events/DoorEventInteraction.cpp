/*
 * Runs doors that follow a condition, switches that set a flag, and terminals that set or clear
 * one by a typed code. A switch does not call a door: the door asks its condition in each idle
 * step and moves when the answer no longer fits its pose. A terminal passes itself to the keypad
 * through CallMenu, and the keypad reports back with RunPasscode or LeftWithoutCode, both of which
 * end the terminal's run.
 */
#include "world/events/DoorEventInteraction.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/core/HashIDs.h"
#include "framework/core/Tags.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/menus/UIController.h"
#include "framework/services/CameraController.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "world/events/Conditions.h"
#include "world/WorldServices.h"

namespace Orv::Rpg {

namespace {

constexpr const char* kTerminalDoorOpen = "isOpen";  // the terminal's door animators spell it so

void SetGlobalEvent(bool on) {
  if (RpgController* controller = RpgController::Instance()) controller->inGlobalEvent = on;
}

void SetBool(Engine::Animator* animator, const char* name, bool value) {
  if (animator && animator->HasParameter(name)) animator->SetBool(name, value);
}

}  // namespace

// ---------------------------------------------------------------- door

void DoorEventInteraction::Awake() {
  if (!condition) condition = GetComponent<Condition>();
  if (!animator) animator = GetComponent<Engine::Animator>();
  stateMachine.AddState(StateIdle, {}, [this] { IdleStep(); }, {});
  stateMachine.AddState(StateAnimating, [this] { AnimatingEnter(); }, [this] { AnimatingStep(); },
                        [this] { AnimatingExit(); });
  stateMachine.Begin(StateIdle);
}

void DoorEventInteraction::Start() {
  Engine::Animator* a = animator.Get();
  isDoorOpen = a && a->HasParameter(Common::HashIDs::IsOpen) && a->GetBool(Common::HashIDs::IsOpen);
  Engine::GameObject* rig = world().FindWithTag(Common::Tags::mainVirtualCam);
  camController = rig ? rig->GetComponent<Common::CameraController>() : nullptr;
  // A pose that already disagrees with the condition moves once, quietly, and never shows.
  if (isDoorOpen == ConditionHolds()) showCam = false;
}

bool DoorEventInteraction::ConditionHolds() {
  Condition* c = condition.Get();
  return c && c->IsValid();
}

// At rest isDoorOpen is the opposite of the condition, so equal values mean a move is due. For an
// open door whose condition starts to hold, true equals true: the pose flips to false and the move
// begins. The next idle step compares true with false and stays. A change during a move is noticed
// only after the return to idle.
void DoorEventInteraction::IdleStep() {
  const bool v = ConditionHolds();
  SetBool(animator.Get(), Common::HashIDs::IsOpen, !v);
  if (v == isDoorOpen) {
    isDoorOpen = !isDoorOpen;
    stateMachine.ChangeState(StateAnimating);
  }
}

void DoorEventInteraction::AnimatingEnter() {
  if (showCam) {
    SetGlobalEvent(true);
    // Remembered per door, so that OnDestroy clears the shared flag only when this door had set
    // it.
    m_holdsGlobal = true;
    if (auto* cams = camController.Get()) cams->SetTarget(&transform());
  }
  ctrAnimatingDuration = animatingDuration;
}

// The move is timed by animatingDuration alone, without asking the animator. A longer clip would
// still be playing when the camera and the field are given back.
void DoorEventInteraction::AnimatingStep() {
  ctrAnimatingDuration -= Engine::Time::deltaTime();
  if (ctrAnimatingDuration <= 0.0f) stateMachine.ChangeState(StateIdle);
}

void DoorEventInteraction::AnimatingExit() {
  // Mirrors AnimatingEnter, so showCam must keep its value during a move; otherwise the flag set
  // there would not be cleared here.
  if (!showCam) return;
  SetGlobalEvent(false);
  m_holdsGlobal = false;
  PlayerParty* party = RpgController::PlayerParty();
  Engine::GameObject* leader = party ? party->GetLeader() : nullptr;
  if (auto* cams = camController.Get(); cams && leader) cams->SetTarget(&leader->transform());
}

void DoorEventInteraction::OnDestroy() {
  stateMachine.Cleanup();
  // A door unloaded while it moves must not leave the field frozen.
  if (m_holdsGlobal) SetGlobalEvent(false);
}

// ---------------------------------------------------------------- switch

void SwitchEventInteraction::InitOnCreate() {
  if (!boolCondition) boolCondition = GetComponent<BoolCondition>();
}

void SwitchEventInteraction::RunInteraction() {
  SetActorInEvent(eventStarter.Get(), true);
  FaceActor();
  WorldServices::Show(Common::LocStrings::Open().Value());
  OpenDoor(true);
}

void SwitchEventInteraction::OpenDoor(bool success) {
  if (BoolCondition* flag = boolCondition.Get()) flag->SetValue(success);
  else Engine::Log::Error("Switch '" + name() + "': no flag to set");
  // Reached with or without a flag, as a run left open would keep the starter in its event state.
  Finish();
}

void SwitchEventInteraction::FinishInteraction() { SetActorInEvent(eventStarter.Get(), false); }

std::string SwitchEventInteraction::EventInteractionPrompt() const { return Common::LocStrings::Press().Value(); }

// ---------------------------------------------------------------- terminal

void TerminalEventInteraction::InitOnCreate() {
  if (!boolCondition) boolCondition = GetComponent<BoolCondition>();
}

// The animator gets the opposite of the condition. An accepted code sets the flag: a condition
// with `value` false then fails and isOpen becomes true, while one with `value` true holds and
// isOpen becomes false. Without a condition isOpen is true.
void TerminalEventInteraction::RefreshDoor() {
  BoolCondition* flag = boolCondition.Get();
  SetBool(door.Get(), kTerminalDoorOpen, !(flag && flag->IsValid()));
}

void TerminalEventInteraction::RunInteraction() {
  SetActorInEvent(eventStarter.Get(), true);
  FaceActor();
  if (TerminalUI* keypad = terminalUI.Get()) {
    keypad->CallMenu(*this);
    // The run stays open while the keypad is up and ends when the keypad reports back.
    return;
  }
  Engine::Log::Error("Terminal '" + name() + "': no keypad screen");
  Finish();
}

void TerminalEventInteraction::RunPasscode(bool success) {
  // The flag is written before RefreshDoor, which reads it. A wrong code also removes a flag that
  // an earlier correct one had set.
  if (BoolCondition* flag = boolCondition.Get()) flag->SetValue(success);
  RefreshDoor();
  Finish();
}

void TerminalEventInteraction::LeftWithoutCode() { Finish(); }

void TerminalEventInteraction::FinishInteraction() { SetActorInEvent(eventStarter.Get(), false); }

std::string TerminalEventInteraction::EventInteractionPrompt() const { return Common::LocStrings::Press().Value(); }

// ---------------------------------------------------------------- keypad

void TerminalUI::CallMenu(TerminalEventInteraction& terminal) {
  // Set before the screen opens, since RunOk, the verdict and HideMenu all reach the terminal
  // through it.
  terminalEvent = &terminal;
  auto* menus = Common::MultiMenuController::Instance();
  if (!menus) {
    Engine::Log::Error("TerminalUI: no menu stack in the loaded scenes");
    terminal.LeftWithoutCode();
    return;
  }
  menus->NextMenu(*this, false);
}

void TerminalUI::SetCode(std::string code) {
  m_code = std::move(code);
  // The field only mirrors m_code, which is what RunOk compares.
  if (auto* field = codeInput.Get()) field->SetTextWithoutNotify(m_code);
}

void TerminalUI::InputEnter(const std::string& digit) {
  std::string code = m_code + digit;
  // With a limit of 4, typing 5 after 1234 gives 12345, and dropping the front digit leaves 2345.
  if (static_cast<int>(code.size()) > textSizeLimit) code.erase(0, 1);
  SetCode(std::move(code));
}

void TerminalUI::RunOk() {
  if (m_verdict) return;
  // Set before the delay: if the screen is hidden meanwhile, HideMenu leaves the ending of the run
  // to the pending call.
  m_verdict = true;
  const TerminalEventInteraction* terminal = terminalEvent.Get();
  const bool ok = terminal && m_code == terminal->password;
  if (auto* status = statusMessage.Get())
    status->text = ok ? std::string(Common::LocStrings::UIGreen) + "Passcode Accepted"
                      : std::string(Common::LocStrings::UIRed) + "Incorrect Passcode";
  // The result is captured now, so digits typed while the message shows change m_code but not the
  // verdict.
  Invoke("Verdict", kVerdictSeconds, [this, ok] {
    if (ok) RunSuccess();
    else RunFail();
  });
}

void TerminalUI::RunSuccess() {
  if (TerminalEventInteraction* terminal = terminalEvent.Get()) terminal->RunPasscode(true);
  if (auto* menus = Common::MultiMenuController::Instance()) menus->CloseAllMenus();
}

void TerminalUI::RunFail() {
  if (TerminalEventInteraction* terminal = terminalEvent.Get()) terminal->RunPasscode(false);
  if (auto* menus = Common::MultiMenuController::Instance()) menus->CloseAllMenus();
}

void TerminalUI::ShowMenu() {
  // Every showing starts over with an empty code and confirmation possible again.
  m_verdict = false;
  SetCode("");
  if (auto* status = statusMessage.Get()) status->text = "Enter Passcode";
  if (auto* panel = uiController.Get()) panel->Show();
  Listen(true);
}

void TerminalUI::HideMenu() {
  if (auto* panel = uiController.Get()) panel->Hide();
  Listen(false);
  // Left by back or exit before a confirmation: the run ends without a verdict.
  if (!m_verdict)
    if (TerminalEventInteraction* terminal = terminalEvent.Get()) terminal->LeftWithoutCode();
}

// Unlike HideMenu, this leaves the terminal's run open.
void TerminalUI::DisableMenu() {
  if (auto* panel = uiController.Get()) panel->Hide();
  Listen(false);
}

void TerminalUI::Listen(bool on) {
  // The index is also the digit typed, so the button at position 7 must be the one for 7.
  for (size_t k = 0; k < digits.size(); ++k) {
    Engine::Button* button = digits[k].Get();
    if (on && button) m_digitClicks[k] = button->onClick.Add([this, k] { InputEnter(std::to_string(k)); });
    else m_digitClicks[k].Disconnect();
  }
  if (on && bOK) m_okClick = bOK->onClick.Add([this] { RunOk(); });
  else m_okClick.Disconnect();
  if (on && bExit) m_exitClick = bExit->onClick.Add([] {
    if (auto* menus = Common::MultiMenuController::Instance()) menus->PreviousMenu();
  });
  else m_exitClick.Disconnect();
}

}  // namespace Orv::Rpg
