#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/script/StateGraph.h"
#include "world/state/Condition.h"
#include "world/events/EventInteraction.h"

namespace Orv::Rpg {

// The text of the interact button.
enum class StateGraphEventInteractionType : int32_t { None = 0, Talk = 1, Use = 2, Inspect = 3, Read = 4 };

// A field interaction that plays a scripted scene: it turns the starter and the actor towards
// each other, freezes the participants, hands them to the graph as "eventStarter", "eventActor"
// and "otherActors", and switches the graph on. Once the graph has switched itself off, the run
// finishes half a second later.
class StateGraphEventInteraction : public EventInteraction {
 public:
  static constexpr float kFinishDelay = 0.5f;

  bool starterFaceEvent = true;
  bool eventFaceStarter = true;
  std::vector<Engine::Handle<Engine::GameObject>> otherActors;
  std::vector<Engine::Handle<Condition>> conditions;
  std::vector<Engine::Handle<Engine::GameObject>> party;  // authored, not read
  bool disableMovement = true;
  Engine::Handle<Engine::StateGraph> stateGraph;  // the one on the same object by default
  StateGraphEventInteractionType interactionType = StateGraphEventInteractionType::None;
  bool finishing = false;

  void InitOnCreate() override;
  bool VerifyConditions() override;
  void RunInteraction() override;
  void FinishInteraction() override;
  std::string EventInteractionPrompt() const override;
  void Update() override;

  // Freezes or releases the starter, the actor, the other active heroes and the other actors.
  void SetActorsInEvent(bool on);

 private:
  bool m_graphStarted = false;  // this run has switched its graph on
};

}  // namespace Orv::Rpg
