#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The wolf king: enrages on turn 1; then its barrage, an enrage on someone of its side who lacks
// it, or its roar on their rolls, in that order, else an attack on the weakest.
class UnitBattleAIWolfKing : public BossAI {
 public:
  ItemRef barrage, enrage, roar;
  float barrageChance = 20.0f;
  float enrageChance = 20.0f;
  float roarChance = 20.0f;

  const char* TypeName() const override { return "UnitBattleAIWolfKing"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
