#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The goblin boss: its bomb on turn 1 and every `bombTurn`-th turn, else an attack. A `bombTurn`
// of 0 makes the bomb an opening move only.
class UnitBattleAIGoblinBoss : public BossAI {
 public:
  AbilitySlot bomb;
  int32_t bombTurn = 5;

  void ResetAI() override { BossAI::ResetAI(); }
  const char* TypeName() const override { return "UnitBattleAIGoblinBoss"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
