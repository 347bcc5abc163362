#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A wolf: its roar on its roll, else an attack on the weakest.
class UnitBattleAIWolf : public BossAI {
 public:
  ItemRef roar;
  float roarChance = 20.0f;

  const char* TypeName() const override { return "UnitBattleAIWolf"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
