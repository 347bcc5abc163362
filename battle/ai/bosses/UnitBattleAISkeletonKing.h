#pragma once
#include "battle/ai/SkeletonSummonerAI.h"

namespace Orv::Vellora {

// The skeleton king: the lich's summons, with its double slice on its roll in place of the
// lich's spell.
class UnitBattleAISkeletonKing : public SkeletonSummonerAI {
 public:
  ItemRef doubleSlice;
  float doubleSliceChance = 40.0f;

  const char* TypeName() const override { return "UnitBattleAISkeletonKing"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
