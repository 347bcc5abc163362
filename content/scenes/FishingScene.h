#pragma once
#include "engine/core/Scene.h"

namespace Orv::Content {

// "FishingTest": a riverbank with one fishing spot, until the shipped levels have theirs
// (`vellora --scene FishingTest`). The first hero stands by the spot with the rod in the bag,
// walks with the movement axes and starts the spot with the interact action.
void BuildFishingTestScene(Engine::Scene& scene);

}  // namespace Orv::Content
