#pragma once
#include "engine/core/Math.h"

namespace Orv::Rpg {

// The rules of walking in the field as plain functions: the heroes, followers, NPCs and roaming
// enemies call them with their own numbers.
struct FieldMovement {
  // Input shorter than this counts as none.
  static constexpr float kDeadZone = 0.2f;
  // A speed at or below this is a stop.
  static constexpr float kStopSpeed = 0.1f;

  // The movement of the axes relative to the camera: `h` along its right and `v` along its
  // forward, both flattened onto the ground. Zero when the camera has no horizontal forward (it
  // looks straight up or down, or its direction is not a number).
  static Engine::Vector3 CameraRelative(float h, float v, Engine::Vector3 cameraForward);
  // The share of full speed asked for by an input (or distance) of this length: at most 1, and
  // 0 inside the dead zone.
  static float SpeedShare(float length);
  // The speed blended from `current` towards `target` by `smoothing` x `deltaTime` (the share
  // capped at 1).
  static float BlendSpeed(float current, float target, float smoothing, float deltaTime);
  // `current` turned towards `target` by at most `maxRadians`, its length moved towards the
  // target's by at most `maxMagnitude`; opposite directions turn about the vertical.
  static Engine::Vector3 RotateTowards(Engine::Vector3 current, Engine::Vector3 target, float maxRadians,
                                       float maxMagnitude);
  // The unit vector along `v`; zero for a zero (or not finite) vector.
  static Engine::Vector3 Normalized(Engine::Vector3 v);
  // The angle between two directions in degrees; 0 when either is zero.
  static float Angle(Engine::Vector3 a, Engine::Vector3 b);
  // A uniform point inside the ball of `radius` around the origin, from three draws of the
  // game's random source (height, turn, distance).
  static Engine::Vector3 RandomInsideSphere(float radius);
};

}  // namespace Orv::Rpg
