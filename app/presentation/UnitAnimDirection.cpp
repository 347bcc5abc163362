/*
 * Turns a unit's heading into sprite mirroring and an animator flag, once per frame. Awake looks
 * up the components; Update takes the ground direction from ScreenDirection and turns its two
 * parts into decisions, with SetMirrored writing the result when a renderer is set.
 */
#include "app/presentation/UnitAnimDirection.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/display/SpriteRenderer.h"
#include "framework/core/HashIDs.h"
#include "rpg/units/UnitState.h"

namespace Orv::Vellora {

void UnitAnimDirection::Awake() {
  if (!animator) animator = GetComponent<Engine::Animator>();
  unitState = GetComponent<Rpg::UnitState>();
}

std::optional<Engine::Vector2> UnitAnimDirection::ScreenDirection(Engine::Vector3 cameraForward,
                                                                  Engine::Vector3 unitForward) {
  const float length = std::sqrt(cameraForward.x * cameraForward.x + cameraForward.z * cameraForward.z);
  if (!(length > 1e-6f)) return std::nullopt;
  const Engine::Vector3 c{cameraForward.x / length, 0.0f, cameraForward.z / length};
  // The camera's right is its forward turned a quarter on the ground: for c = (0, 0, 1) it is (1,
  // 0, 0), so a unit facing +x comes out as (1, 0).
  const Engine::Vector3 r{c.z, 0.0f, -c.x};
  // The unit's direction in the camera's ground frame: its parts along the camera's right and
  // forward.
  return Engine::Vector2{unitForward.x * r.x + unitForward.z * r.z, unitForward.x * c.x + unitForward.z * c.z};
}

void UnitAnimDirection::Update() {
  if (const Rpg::UnitState* state = unitState.Get(); state && state->inBattle()) {
    SetMirrored(false);
    return;
  }
  if (!cam) cam = Engine::Camera::main();
  const Engine::Camera* camera = cam.Get();
  if (!camera) return;
  const auto v = ScreenDirection(camera->transform().forward(), transform().forward());
  if (!v) return;
  if (v->x < -deadZone) SetMirrored(isFlipped);
  else if (v->x > deadZone) SetMirrored(!isFlipped);
  if (!hasVDir) return;
  // Between the two thresholds neither branch runs: at the default 0.2, a y of 0.1 keeps
  // facingForward, while 0.5 sets it.
  if (v->y < -deadZone) facingForward = false;
  else if (v->y > deadZone) facingForward = true;
  if (auto* a = animator.Get()) a->SetBool(Common::HashIDs::VDir, facingForward);
}

void UnitAnimDirection::SetMirrored(bool mirrored) {
  if (auto* sprite = unitSpriteRenderer.Get()) sprite->flipX = mirrored;
}

}  // namespace Orv::Vellora
