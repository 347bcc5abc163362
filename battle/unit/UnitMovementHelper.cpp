/*
 * Steers a character controller over the ground one frame per call, so a caller repeats it until
 * it returns true.
 */
#include "battle/unit/UnitMovementHelper.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "rpg/data/RpgValues.h"

namespace Orv::Rpg {

bool UnitMovementHelper::MoveToPos(Engine::CharacterController& characterController, float moveSpeed,
                                   Engine::Vector3 target, bool giveUpWhenStuck) {
  Engine::Transform& transform = characterController.transform();
  const Engine::Vector3 position = transform.position();
  const Engine::Vector3 offset = Engine::Vector3(target.x, position.y, target.z) - position;
  // Returning here also keeps a zero offset from reaching the normalize below.
  if (glm::length(offset) < 0.05f) return true;
  transform.SetForward(offset);
  const float deltaTime = Engine::Time::deltaTime();
  Engine::Vector3 step = glm::normalize(offset) * moveSpeed * deltaTime;
  step.y -= RpgValues::Current().gravity * deltaTime;
  // At speed 8 and 0.02 s the walk covers 0.16, so with 0.1 left the offset is moved instead,
  // without overshoot and without that frame's fall.
  const Engine::CollisionFlags flags =
      characterController.Move(glm::dot(step, step) < glm::dot(offset, offset) ? step : offset);
  return giveUpWhenStuck && Engine::HasFlag(flags, Engine::CollisionFlags::Sides);
}

}  // namespace Orv::Rpg
