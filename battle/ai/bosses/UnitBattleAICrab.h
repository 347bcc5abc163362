#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A crab: attacks on its roll, else weighs its bubble and its slam.
class UnitBattleAICrab : public BossAI {
 public:
  AbilitySlot bubble, slam;
  float attackChance = 60.0f;
  float bubbleChance = 70.0f;
  float slamChance = 30.0f;

  const char* TypeName() const override { return "UnitBattleAICrab"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
