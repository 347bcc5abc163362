#pragma once
#include "engine/core/Scene.h"

namespace Orv::Content {

// "BasketballTest": the arcade's basketball throw, until the arcade room has it
// (`vellora --scene BasketballTest`). Submit takes a ball from the rack; the shot meter then
// swings up and down, and the next submit throws, timed by where the meter stood.
void BuildBasketballTestScene(Engine::Scene& scene);

}  // namespace Orv::Content
