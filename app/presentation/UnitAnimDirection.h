#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Orv::Engine {
class Animator;
class Camera;
class SpriteRenderer;
}  // namespace Orv::Engine

namespace Orv::Rpg {
class UnitState;
}

namespace Orv::Vellora {

// Keeps a unit drawn as a flat sprite facing the right way as the camera sees it: the sprite is
// mirrored by the unit's sideways direction on screen and, for units with front and back
// drawings, the animator's "VDir" says whether it faces the viewer. Within `deadZone` of either
// axis the last decision stays; in battle the sprite is never mirrored.
class UnitAnimDirection : public Engine::Component {
 public:
  Engine::Handle<Engine::SpriteRenderer> unitSpriteRenderer;
  Engine::Handle<Engine::Animator> animator;  // the one on the same object when not set
  bool isFlipped = true;                      // the mirroring while the unit faces left on screen
  bool hasVDir = false;
  Engine::Handle<Rpg::UnitState> unitState;  // the one on the same object
  Engine::Handle<Engine::Camera> cam;        // the main camera, found on first use
  bool facingForward = true;
  float deadZone = 0.2f;

  void Awake() override;
  void Update() override;

  // The unit's forward as the camera sees it on the ground: x to the camera's right, y away from
  // it. Nothing for a camera looking straight up or down, which has no forward on the ground.
  static std::optional<Engine::Vector2> ScreenDirection(Engine::Vector3 cameraForward, Engine::Vector3 unitForward);

 private:
  void SetMirrored(bool mirrored);
};

}  // namespace Orv::Vellora
