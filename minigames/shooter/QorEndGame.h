#pragma once
#include "engine/core/Component.h"

namespace Orv::Qor {

// The level-end hook of a level scene: `End()` (also the message "End", for state graphs and
// animation events) finishes the level, and so does the game area reaching the hook's trigger.
class QorEndGame : public Engine::Component {
 public:
  QorEndGame() { DoesNotStep(); }
  void Awake() override;
  void OnTriggerEnter2D(Engine::Collider2D& other) override;
  void End();
};

}  // namespace Orv::Qor
