#pragma once
#include "engine/core/Scene.h"

namespace Orv::Content {

// A small scene of the engine's drawable pieces: coloured shapes on a floor, particles and a
// ground projector, a minimap camera drawing into a render texture, and a canvas with a panel
// and label, a half-filled gauge, a radial fill, a button and a group faded to nothing. The
// desktop tests check its pixels; `vellora --scene Showcase` shows it.
void BuildShowcaseScene(Engine::Scene& scene);

}  // namespace Orv::Content
