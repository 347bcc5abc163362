#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/script/StateAction.h"
#include "framework/widgets/EnergyBar.h"
#include "minigames/basketball/BasketballController.h"

namespace Orv::Basketball {

// The thrower's state with a ball in hand: the "IdleBall" pose. The shot meter and the grades
// are read by the room's graph, not by the action.
class UnitBasketballBallAction : public Engine::StateAction {
 public:
  Engine::ComponentRef<Common::EnergyBar> shotMeter;
  float perfect = 1.0f, great = 0.98f, good = 0.96f, ok = 0.92f;
  float exitDelay = 0.4f;
  bool goingUp = true;
  float shotTimer = 0.0f;
  bool shot = false;
  bool exiting = false;
  float exitTimer = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("shotMeter", shotMeter);
    v("perfect", perfect);
    v("great", great);
    v("good", good);
    v("ok", ok);
    v("exitDelay", exitDelay);
    v("goingUp", goingUp);
  }
  ORV_ACTION_FIELDS()

  void OnInit() override;
  void OnEnter() override;

  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<UnitBasketballHandler> handler;
};

// The thrower's idle state: the "Idle" pose, kept up while nothing is grabbed; once `grabbed`
// is set (after `tempFrameDelay` frames have passed) it sends `grabbedBall`.
class UnitBasketballIdleAction : public Engine::StateAction {
 public:
  std::string grabbedBall;
  int frameDelay = 40;
  int tempFrameDelay = 0;
  bool grabbed = false;

  template <class V>
  void Fields(V& v) {
    v("grabbedBall", grabbedBall);
    v("frameDelay", frameDelay);
    v("tempFrameDelay", tempFrameDelay);
  }
  ORV_ACTION_FIELDS()

  void OnInit() override;
  void OnEnter() override;
  void OnUpdate() override;

  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<UnitBasketballHandler> handler;
};

// Makes the two actions known to graph files.
void RegisterBasketballTypes();

}  // namespace Orv::Basketball
