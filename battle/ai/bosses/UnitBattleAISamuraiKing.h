#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The samurai king: takes its counter stance on its roll unless it holds it, else on a nerf roll
// lowers the armour of someone who lacks it, else cleaves on its roll or attacks.
class UnitBattleAISamuraiKing : public BossAI {
 public:
  ItemRef cleave, armorDown, counter;
  float cleaveChance = 40.0f;
  float nerfChance = 30.0f;
  float counterChance = 40.0f;

  const char* TypeName() const override { return "UnitBattleAISamuraiKing"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
