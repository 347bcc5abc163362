#pragma once
#include "engine/core/GameObject.h"

namespace Orv::Content {

// The question box and the support store's screen, on the main scene's canvas.
void BuildShopInterface(Engine::GameObject& canvas);

}  // namespace Orv::Content
