#pragma once
#include "engine/core/Component.h"
#include "engine/script/StateGraph.h"

namespace Orv::Cutscene {

// The dialogue box's "Skip" button during a cutscene: asks whether to skip, without pausing,
// and on yes sends "Skip" to the cutscene's graph, which decides what a skip does.
class SkipCutsceneHandler : public Engine::Component {
 public:
  static constexpr const char* kSkipEvent = "Skip";

  Engine::Handle<Engine::StateGraph> stateMachine;  // the graph on the same object
  bool isShowing = false;                            // the question is up

  SkipCutsceneHandler() { DoesNotStep(); }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Opens the question, except while one is up or while the graph sits in a state where a skip
  // makes no sense ("TriggerCheck", "ConditionCheck", "Skip").
  void DoSkip();
  void ShowPrompt();
  void Skip();
  void Cancel();
  void Off() { isShowing = false; }
};

}  // namespace Orv::Cutscene
