#pragma once
#include <cstdint>
#include <vector>

#include "battle/ai/UnitBattleAI.h"
#include "engine/core/Assets.h"
#include "rpg/items/Item.h"

namespace Orv::Rpg {

// The skill-testing hero's AI: casts every ability of `skills` in turn, healing its side fully
// before each cast and striking down every unit of its side from the third on before an
// ability aimed at the dead, so that ability has someone to raise. After the last skill it
// only attacks. `index` never goes back, so a second battle goes on where the first stopped.
class UnitBattleAITestSkills : public UnitBattleAI {
 public:
  std::vector<Engine::AssetRef<Item>> skills;
  int32_t index = 0;  // the next skill to cast

  ItemTargetPtr GetItemTarget() override;
};

}  // namespace Orv::Rpg
