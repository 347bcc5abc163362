#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Orv::Qor {

class QorPlayerController;
class QorTwinGuns;
class QorSplitGuns;
class QorHomingGuns;

// An option beside the ship: while the ship moves it follows the ship's trail (the near one
// half-way along, the far one at its end), and its guns copy the ship's. Nothing while paused.
class QorOption : public Engine::Component {
 public:
  int optionId = 0;  // 0 for the near option
  Engine::Handle<QorPlayerController> player;
  Engine::Handle<QorTwinGuns> twinGuns;
  Engine::Handle<QorSplitGuns> splitGuns;
  Engine::Handle<QorHomingGuns> homingGuns;

  // Index of the near option's place in the trail, from the oldest point.
  static constexpr int kNearIndex = 15;

  void Awake() override;
  void Update() override;
};

}  // namespace Orv::Qor
