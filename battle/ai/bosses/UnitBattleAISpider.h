#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A spider: its web on its roll, else an attack.
class UnitBattleAISpider : public BossAI {
 public:
  AbilitySlot web;
  float webChance = 35.0f;

  const char* TypeName() const override { return "UnitBattleAISpider"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
