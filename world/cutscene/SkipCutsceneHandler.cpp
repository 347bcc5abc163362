/*
 * Connects the dialogue box's back action to a skip question while this component is enabled, and
 * turns a yes into a graph event. isShowing runs from a question that really opened until Skip,
 * Cancel or Off clears it, which keeps DoSkip from asking twice.
 */
#include "world/cutscene/SkipCutsceneHandler.h"

#include "framework/menus/ModalPanelUI.h"
#include "world/cutscene/DialogUI.h"
#include "world/cutscene/SkipPrompt.h"

namespace Orv::Cutscene {

void SkipCutsceneHandler::Awake() { stateMachine = GetComponent<Engine::StateGraph>(); }

void SkipCutsceneHandler::OnEnable() {
  // The box keeps this callback, so it holds a checked handle rather than a raw this, which could
  // outlive the component.
  Engine::Handle<SkipCutsceneHandler> self(this);
  if (DialogUI* box = DialogUI::Instance()) box->SetupBack([self] { if (self) self->DoSkip(); });
}

void SkipCutsceneHandler::OnDisable() {
  if (DialogUI* box = DialogUI::Instance()) box->ClearBack();
}

void SkipCutsceneHandler::DoSkip() {
  if (isShowing) return;
  if (!stateMachine) stateMachine = GetComponent<Engine::StateGraph>();  // a graph added after this
  if (stateMachine) {
    // Without a graph the question still opens, but a yes then only closes it.
    const std::string& state = stateMachine->ActiveStateName();
    if (state == "TriggerCheck" || state == "ConditionCheck" || state == "Skip") return;
  }
  ShowPrompt();
}

void SkipCutsceneHandler::ShowPrompt() {
  Engine::Handle<SkipCutsceneHandler> self(this);
  // A dropped question leaves no answer to clear the mark, so mark only one that is up.
  isShowing = AskSkipCutscene([self] { if (self) self->Skip(); }, [self] { if (self) self->Cancel(); });
}

void SkipCutsceneHandler::Skip() {
  Common::ModalPanelUI::Close();
  isShowing = false;
  if (stateMachine) stateMachine->SendEvent(kSkipEvent);
}

void SkipCutsceneHandler::Cancel() {
  Common::ModalPanelUI::Close();
  isShowing = false;
}

}  // namespace Orv::Cutscene
