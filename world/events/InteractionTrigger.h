#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/core/Singleton.h"
#include "world/events/EventInteraction.h"

namespace Orv::Engine {
class Label;
}
namespace Orv::Common {
class UIController;
}

namespace Orv::Rpg {

class UnitState;
class Condition;

// The hero-side finder of the nearest interaction the interact button may start, on a hero's
// object beside its UnitState and its interaction volume. Interactions come in range when a
// collider tagged "Treasure", "NPC" or "Interactable" enters that volume.
class InteractionTrigger : public Engine::Component {
 public:
  std::vector<Engine::Handle<EventInteraction>> eventObjects;  // in range, in order of entry
  bool isInteractable = false;
  Engine::Handle<EventInteraction> closest;
  Engine::Handle<UnitState> unitState;

  static bool IsInteractionTag(const Engine::GameObject& object);

  // Plays the nearest valid interaction with this hero as the starter, when it is a button
  // interaction on an active object.
  void Interact();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  // Drops destroyed entries and picks the nearest valid one (an earlier entry wins a tie).
  void FindClosest();
};

// A trigger volume that plays its interaction when the party leader walks in, once per entry.
class TriggerEventStarter : public Engine::Component {
 public:
  Engine::Handle<EventInteraction> eventInteraction;
  bool isPlaying = false;

  TriggerEventStarter() { DoesNotStep(); }
  void OnTriggerStay(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
};

// A small prompt panel with one label.
class InteractUI : public Common::Singleton<InteractUI> {
 public:
  Engine::Handle<Engine::Label> messageText;
  Engine::Handle<Common::UIController> uiController;
  bool isEnabled = false;

  InteractUI() { DoesNotStep(); }
  // Nothing for an empty message or the one already shown.
  static void Show(const std::string& message);
  static void Hide();
};

// A trigger volume that tells its listeners when the party leader walks in.
class EventProximity : public Engine::Component {
 public:
  Engine::Event<EventProximity> OnPlayerEnter;

  EventProximity() { DoesNotStep(); }
  void OnTriggerEnter(Engine::Collider& other) override;
};

// A plain interaction for scene-bound listeners: Play records the starter and raises `events`.
class Interaction : public Engine::Component {
 public:
  std::vector<Engine::Handle<Condition>> conditions;  // not consulted by Play
  Engine::Event<Interaction, Interaction&> events;
  Engine::Handle<Engine::GameObject> eventStarter;

  Interaction() { DoesNotStep(); }
  virtual void Play(Engine::GameObject* starter);
};

}  // namespace Orv::Rpg
