#pragma once
#include "engine/core/Scene.h"

namespace Orv::Content {

// The scene that stays loaded while level scenes come and go.
void BuildMainScene(Engine::Scene& scene);

}  // namespace Orv::Content
