#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A slime: a stare on its roll, else its main spell when it can cast it, else an attack.
class UnitBattleAISlime : public BossAI {
 public:
  AbilitySlot stare, mainSpell;
  float baseStareChance = 25.0f;

  const char* TypeName() const override { return "UnitBattleAISlime"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
