#pragma once
#include <string>
#include <vector>

#include "battle/ai/UnitBattleAI.h"
#include "content/ContentTypes.h"
#include "engine/core/GameObject.h"

namespace Orv::Content {

// Adds the battle AI that `settings` names to `go` and sets its editor fields by name. Give it
// an inactive object: the AI checks its lists when it wakes, so the fields must be set by then.
// An unknown kind adds the plain AI; an unknown field or a value of the wrong form is skipped.
// Both go into `problems`, naming the field.
Rpg::UnitBattleAI& AddBattleAi(Engine::GameObject& go, const BattleAiSettings& settings, std::vector<std::string>& problems);

}  // namespace Orv::Content
