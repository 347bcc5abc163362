#pragma once
#include "engine/core/Scene.h"

namespace Orv::Content {

// "ShopTest": a developer's counter to try the shop in the window (`vellora --scene ShopTest`):
// the running game with a well-off party carrying ingredients and unidentified pieces, the first
// town shop's stock rolled from its data, and the shop's screens, opened again whenever the
// player leaves them.
void BuildShopTestScene(Engine::Scene& scene);

}  // namespace Orv::Content
