#pragma once
#include "battle/ai/UnitBattleAI.h"

namespace Orv::Rpg {

// The heroes' AI: the base behaviour.
class UnitBattleAIPlayer : public UnitBattleAI {};

}  // namespace Orv::Rpg
