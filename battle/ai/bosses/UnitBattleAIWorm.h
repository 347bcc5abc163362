#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A worm: mostly attacks; on a spell roll its earth spell on all on the second roll, else on one.
class UnitBattleAIWorm : public BossAI {
 public:
  AbilitySlot earth, earthAll;
  float magChance = 40.0f;
  float earthAllChance = 30.0f;

  const char* TypeName() const override { return "UnitBattleAIWorm"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
