#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/widgets/EnergyBar.h"
#include "minigames/basketball/BasketballController.h"

namespace Orv::Content {

// "BasketballTest": the arcade's basketball throw on its own (`vellora --scene BasketballTest`).
// Submit takes a ball from the rack; the shot meter then swings up and down, and the next
// submit throws, timed by where the meter stood.
void BuildBasketballTestScene(Engine::Scene& scene);

// The throw's controls: while `active`, submit picks a ball up, the meter swings while it is
// held, and the next submit throws it, graded by how near the meter's top it stood.
class ThrowControls : public Engine::Component {
 public:
  Engine::Handle<Basketball::UnitBasketballHandler> thrower;
  Engine::Handle<Common::EnergyBar> meter;
  Engine::Handle<Basketball::ArcadeBasketballHandler> keeper;
  float great = 0.98f, good = 0.96f, ok = 0.92f;  // the lowest meter of each grade above bad
  bool active = true;
  bool holding = false;
  bool goingUp = true;
  float value = 0.0f;

  Basketball::BasketballShotTiming Grade() const;
  // Once every ball has taken its rack position.
  void Start() override;
  void Update() override;
};

// The court: floor, wall, backboard and hoop with its two gates, the thrower with the rack of
// three balls, the score box and the shot meter on `canvas`; its controls are on the thrower.
ThrowControls& BuildBasketballCourt(Engine::GameObject& canvas);

}  // namespace Orv::Content
