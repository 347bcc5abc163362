#pragma once
#include <functional>

#include "engine/core/World.h"

namespace Orv::Engine {

// Steps a world with a fixed frame time: the headless driver of tests and `vellora --headless`.
namespace Runner {
// Frame time exact in binary, so that sums of it stay exact.
inline constexpr float kFrame = 1.0f / 64.0f;

void RunFrames(World& world, int frames, float frameSeconds = kFrame);
// Runs whole frames for at least `seconds` of real time; none for a non-positive or NaN span or
// frame time. The count saturates at the largest int.
int RunSeconds(World& world, double seconds, float frameSeconds = kFrame);
// Steps until `done` holds (checked before each frame) or `maxFrames` ran; true when it held.
bool RunUntil(World& world, const std::function<bool()>& done, int maxFrames, float frameSeconds = kFrame);
}  // namespace Runner

}  // namespace Orv::Engine
