#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A succubus: on its roll charms someone who is not charmed yet, else attacks.
class UnitBattleAISuccubus : public BossAI {
 public:
  ItemRef charm;
  float charmChance = 60.0f;

  const char* TypeName() const override { return "UnitBattleAISuccubus"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
