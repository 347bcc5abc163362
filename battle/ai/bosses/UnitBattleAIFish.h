#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A fish: its barrage, its bubbles or its nerf on their rolls, in that order, else an attack on
// the weakest.
class UnitBattleAIFish : public BossAI {
 public:
  ItemRef barrage, nerf, bubbles;
  float barrageChance = 20.0f;
  float nerfChance = 25.0f;
  float bubblesChance = 20.0f;

  const char* TypeName() const override { return "UnitBattleAIFish"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
