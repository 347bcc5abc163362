#pragma once
#include "engine/core/Component.h"
#include "engine/script/StateGraph.h"

namespace Orv::Cutscene {

// The cancel button during a running cutscene: pauses the game and asks whether to skip it. Yes
// closes the dialogue box and sends "SKIP" to the cutscene's graph; either answer resumes.
class CutsceneSkip : public Engine::Component {
 public:
  static constexpr const char* kSkipEvent = "SKIP";

  Engine::Handle<Engine::StateGraph> stateGraph;  // the graph on the same object
  bool isPopup = false;                            // the question is up

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void SkipYes();
  void SkipNo();

 private:
  void GiveBackPause();
  bool m_paused = false;  // this component holds one count of the game pause
};

}  // namespace Orv::Cutscene
