#include "world/events/StateGraphEventInteraction.h"

#include "engine/core/Log.h"
#include "framework/text/LocStrings.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "world/events/Conditions.h"

namespace Orv::Rpg {

namespace {
// Turns `who` about the vertical axis to face `at`.
void FaceLevel(Engine::GameObject* who, const Engine::GameObject* at) {
  if (!who || !at || who == at) return;
  Engine::Vector3 from = who->transform().position();
  Engine::Vector3 to = at->transform().position();
  to.y = from.y;
  if (to.x == from.x && to.z == from.z) return;
  who->transform().LookAt(to);
}
}  // namespace

void StateGraphEventInteraction::InitOnCreate() {
  if (!stateGraph) stateGraph = GetComponent<Engine::StateGraph>();
  if (stateGraph) stateGraph->SetEnabled(false);
}

bool StateGraphEventInteraction::VerifyConditions() { return AllValid(conditions); }

void StateGraphEventInteraction::RunInteraction() {
  finishing = false;
  m_graphStarted = false;
  if (starterFaceEvent) FaceLevel(eventStarter.Get(), eventActor.Get());
  if (eventFaceStarter) FaceLevel(eventActor.Get(), eventStarter.Get());
  if (disableMovement) SetActorsInEvent(true);
  if (!stateGraph) stateGraph = GetComponent<Engine::StateGraph>();  // a graph added after this
  Engine::StateGraph* graph = stateGraph.Get();
  if (!graph || !graph->Definition()) {
    Engine::Log::Error("StateGraphEventInteraction on '" + gameObject().name() + "' has no graph to run; the run ends");
    return;  // the next frame sees no running graph and finishes the run
  }
  std::vector<Engine::GameObject*> others;
  for (const auto& o : otherActors)
    if (o) others.push_back(o.Get());
  // Only the variables the graph declares: a scene that does not use one need not declare it.
  if (graph->HasVariable("eventStarter")) graph->SetObject("eventStarter", eventStarter.Get());
  if (graph->HasVariable("eventActor")) graph->SetObject("eventActor", eventActor.Get());
  if (graph->HasVariable("otherActors")) graph->SetObjects("otherActors", others);
  graph->SetEnabled(false);  // a graph left on starts over too
  graph->SetEnabled(true);
  m_graphStarted = true;
}

void StateGraphEventInteraction::Update() {
  if (!running || finishing) return;
  // Before its graph is switched on (during the opening fade) the run has not begun yet.
  bool started = m_graphStarted || !stateGraph || !stateGraph->Definition();
  if (!started || (stateGraph && stateGraph->enabled())) return;
  finishing = true;
  Invoke("Finish", kFinishDelay, [this] { Finish(); });
}

void StateGraphEventInteraction::FinishInteraction() {
  if (disableMovement) SetActorsInEvent(false);
  m_graphStarted = false;
}

void StateGraphEventInteraction::SetActorsInEvent(bool on) {
  Engine::GameObject* starter = eventStarter.Get();
  SetActorInEvent(starter, on);
  SetActorInEvent(eventActor.Get(), on);
  if (PlayerParty* p = RpgController::PlayerParty())
    for (const auto& hero : p->activeParty)
      if (hero && hero.Get() != starter) SetActorInEvent(hero.Get(), on);
  for (const auto& other : otherActors) SetActorInEvent(other.Get(), on);
}

std::string StateGraphEventInteraction::EventInteractionPrompt() const {
  switch (interactionType) {
    case StateGraphEventInteractionType::Talk: return Common::LocStrings::Talk().Value();
    case StateGraphEventInteractionType::Use: return Common::LocStrings::Use().Value();
    case StateGraphEventInteractionType::Inspect: return Common::LocStrings::Inspect().Value();
    case StateGraphEventInteractionType::Read: return Common::LocStrings::Read().Value();
    case StateGraphEventInteractionType::None: break;
  }
  return {};
}

}  // namespace Orv::Rpg
