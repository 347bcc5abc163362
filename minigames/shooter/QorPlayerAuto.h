#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Orv::Engine {
class Rigidbody2D;
}

namespace Orv::Qor {

class QorPlayerController;
class QorUnit;

// The ship's automatic flights: in from (-4, 0) towards `startPos` after each level load, and out
// to the right at a level's end, at 2 units a second with the steering off (the guns still fire).
class QorPlayerAuto : public Engine::Component {
 public:
  Engine::Handle<QorUnit> unit;
  Engine::Handle<QorPlayerController> controller;
  bool m_Starting = false;
  bool m_Ending = false;
  float startDelay = 2.0f;
  float endDelay = 5.0f;
  float tempStartDelay = 0.0f;
  float tempEndDelay = 0.0f;
  Engine::Vector2 startPos{-1.0f, 0.0f};

  static constexpr float kFlightSpeed = 2.0f;

  void Awake() override;
  void Update() override;

  void Starting();
  void Ending();
  // Steering, the unit and the body back on.
  void EnableNormal();
  void DisableNormal();

 private:
  void FlyTowards(Engine::Vector2 target);
  Engine::Handle<Engine::Rigidbody2D> m_body;
};

}  // namespace Orv::Qor
