/*
 * Registers both tactic types by name with the asset database, which must happen before such
 * assets are loaded.
 */
#include "battle/BattleTypes.h"

#include "battle/ai/AbilityTactic.h"
#include "battle/ai/MoveTactic.h"
#include "engine/core/Assets.h"

namespace Orv::Rpg {

void RegisterBattleTypes() {
  Engine::AssetDatabase::RegisterType<AbilityTactic>("AbilityTactic");
  Engine::AssetDatabase::RegisterType<MoveTactic>("MoveTactic");
}

}  // namespace Orv::Rpg
