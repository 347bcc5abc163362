/*
 * Tracks which interactions lie within a hero's reach and starts the nearest, and holds a few
 * smaller trigger and prompt components. Collider enter and exit callbacks fill and drain
 * eventObjects; Update picks closest from that list, and Interact picks again before playing, so a
 * button press acts on the present positions and conditions.
 */
#include "world/events/InteractionTrigger.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Tags.h"
#include "framework/menus/UIController.h"
#include "rpg/RpgController.h"
#include "rpg/units/UnitState.h"

namespace Orv::Rpg {

bool InteractionTrigger::IsInteractionTag(const Engine::GameObject& object) {
  return object.CompareTag(Common::Tags::treasure) || object.CompareTag(Common::Tags::NPC) ||
         object.CompareTag(Common::Tags::interactable);
}

void InteractionTrigger::Awake() { unitState = GetComponent<UnitState>(); }

void InteractionTrigger::Update() {
  const RpgController* controller = RpgController::Instance();
  const UnitState* state = unitState.Get();
  // The search is skipped while the hero is busy, and closest keeps its last value, so
  // isInteractable is what tells whether that value counts.
  if ((state && (state->inEvent() || state->inBattle())) || (controller && controller->inAnyMenu)) {
    isInteractable = false;
    return;
  }
  FindClosest();
  isInteractable = static_cast<bool>(closest);
}

void InteractionTrigger::FindClosest() {
  closest = nullptr;
  // Dead entries go first, including those whose destruction has begun but whose handle still
  // resolves.
  std::erase_if(eventObjects, [](const Engine::Handle<EventInteraction>& e) {
    return !e || e->IsDestroying() || e->gameObject().IsDestroying();
  });
  float best = std::numeric_limits<float>::infinity();
  const Engine::Vector3 here = transform().position();
  // A walk over a copy: a condition may touch the scene.
  const std::vector<Engine::Handle<EventInteraction>> entries = eventObjects;
  for (const auto& entry : entries) {
    EventInteraction* e = entry.Get();
    // The handle is read again for each entry because the condition of an earlier one may have
    // destroyed it.
    if (!e || !e->VerifyConditions()) continue;
    const float d = Engine::Math::Distance(e->transform().position(), here);
    if (d < best) {
      best = d;
      closest = e;
    }
  }
}

void InteractionTrigger::Interact() {
  FindClosest();
  EventInteraction* e = closest.Get();
  // If the nearest is of another event type, nothing plays; the next nearest is not tried.
  if (e && e->gameObject().activeSelf() && e->eventType == EventInteractionType::ButtonPress) e->Play(&gameObject());
}

void InteractionTrigger::OnTriggerEnter(Engine::Collider& other) {
  if (!IsInteractionTag(other.gameObject())) return;
  auto* e = other.gameObject().GetComponent<EventInteraction>();
  if (!e) return;
  // An interaction is listed once, however many of its colliders enter.
  if (std::ranges::find(eventObjects, Engine::Handle<EventInteraction>(e)) == eventObjects.end()) eventObjects.emplace_back(e);
}

void InteractionTrigger::OnTriggerExit(Engine::Collider& other) {
  if (!IsInteractionTag(other.gameObject())) return;
  if (auto* e = other.gameObject().GetComponent<EventInteraction>())
    std::erase(eventObjects, Engine::Handle<EventInteraction>(e));
}

// Testing while the player stays inside, not just on entry, lets a leader who walked in during
// another event start this one when that event ends.
void TriggerEventStarter::OnTriggerStay(Engine::Collider& other) {
  if (isPlaying || !other.CompareTag(Common::Tags::player)) return;
  const RpgController* controller = RpgController::Instance();
  if (controller && controller->inGlobalEvent) return;
  if (const auto* state = other.gameObject().GetComponent<UnitState>(); state && state->inEvent()) return;
  if (EventInteraction* e = eventInteraction.Get()) e->Play(&other.gameObject());
  isPlaying = true;
}

void TriggerEventStarter::OnTriggerExit(Engine::Collider& other) {
  if (other.CompareTag(Common::Tags::player)) isPlaying = false;
}

void InteractUI::Show(const std::string& message) {
  InteractUI* ui = Instance();
  if (!ui || message.empty()) return;
  Engine::Label* label = ui->messageText.Get();
  if (label && label->text == message) return;
  if (auto* panel = ui->uiController.Get()) panel->Show();
  if (label) label->text = message;
  ui->isEnabled = true;
}

void InteractUI::Hide() {
  InteractUI* ui = Instance();
  if (!ui || !ui->isEnabled) return;
  // Clearing the text matters to Show, which returns early on an equal message: without it the
  // same prompt could not come back after a Hide.
  if (auto* label = ui->messageText.Get()) label->text.clear();
  if (auto* panel = ui->uiController.Get()) panel->Hide();
  ui->isEnabled = false;
}

void EventProximity::OnTriggerEnter(Engine::Collider& other) {
  if (other.CompareTag(Common::Tags::player)) OnPlayerEnter.Invoke();
}

void Interaction::Play(Engine::GameObject* starter) {
  // Stored before the listeners run, so they can read the starter from the interaction they
  // receive.
  eventStarter = starter;
  events.Invoke(*this);
}

}  // namespace Orv::Rpg
