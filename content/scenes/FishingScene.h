#pragma once
#include "content/ContentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "minigames/fishing/FishMinigame.h"

namespace Orv::Content {

// "FishingTest": a riverbank with one fishing spot, the river's (`vellora --scene FishingTest`).
// The first hero stands by the spot with the rod in the bag, walks with the movement axes and
// starts the spot with the interact action.
void BuildFishingTestScene(Engine::Scene& scene);

// The bank every fishing spot stands on: ground, the water to the north and a pier into it.
void BuildRiverbank(Engine::Transform& parent);

// The fishing spot at the pier's end with its minigame set up from `waters`; the fishing screen
// goes on `canvas`.
Fishing::FishMinigame& BuildFishingSpot(const FishingWaters& waters, Engine::GameObject& canvas);

}  // namespace Orv::Content
