#pragma once
#include "engine/core/Scene.h"

namespace Orv::Content {

// "PartyMenuTest": the party menu's screens in the window (`vellora --scene PartyMenuTest`), the
// starting party with a bag of items, a quest and a few kills, and a plain list that opens each
// screen by the entry point the party hub uses.
void BuildPartyMenuTestScene(Engine::Scene& scene);

}  // namespace Orv::Content
