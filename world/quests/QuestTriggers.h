#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Orv::Engine {
class Collider;
}

namespace Orv::Rpg {

// A trigger volume that raises the hub's custom event each time a hero walks in.
class QuestCustomEventTrigger : public Engine::Component {
 public:
  std::string eventName;

  QuestCustomEventTrigger() { DoesNotStep(); }
  void OnTriggerEnter(Engine::Collider& other) override;
};

// A trigger volume that reaches the destination tasks named `destinationTrigger` of the
// entering hero's party; every entry tells the tracker again (reaching is set, not counted).
class DestinationQuestTrigger : public Engine::Component {
 public:
  std::string destinationTrigger;

  DestinationQuestTrigger() { DoesNotStep(); }
  void OnTriggerEnter(Engine::Collider& other) override;
};

// Placed in a level: two seconds after the level starts, hands out every global quest of the
// registry whose prerequisites are met, with one popup when any was.
class QuestDungeonChecker : public Engine::Component {
 public:
  static constexpr float kCheckDelay = 2.0f;
  static constexpr float kPopupSeconds = 4.0f;
  static constexpr const char* kNewQuestText = "New quest received! Check quest menu for details.";

  void Start() override;
  // The hand-out itself; true when a quest was added.
  static bool Check();
};

}  // namespace Orv::Rpg
