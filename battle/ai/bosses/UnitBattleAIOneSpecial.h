#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A named enemy with one special: the special on its roll, else an attack.
class UnitBattleAIOneSpecial : public BossAI {
 public:
  ItemRef special;
  float specialChance = 50.0f;

  const char* TypeName() const override { return "UnitBattleAIOneSpecial"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
