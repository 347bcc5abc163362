#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The bat king: mostly attacks; on a nerf roll it blinds or silences someone who lacks it, else
// weighs the two evenly.
class UnitBattleAIBatKing : public BossAI {
 public:
  AbilitySlot blind, silence;
  float nerfChance = 30.0f;

  const char* TypeName() const override { return "UnitBattleAIBatKing"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
