#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A wisp: on its roll buffs someone of its side who lacks the buff, else (or when nobody does)
// its spell on the spell roll, else an attack.
class UnitBattleAIWisp : public BossAI {
 public:
  AbilitySlot buff, mag;
  float buffChance = 80.0f;
  float magChance = 70.0f;

  using UnitBattleAI::Buff;
  // Its buff on those who lack it; null when nobody does.
  ItemTargetPtr Buff() { return Buff(buff); }
  // The spell step: its spell on the spell roll, else an attack.
  ItemTargetPtr Mag() { return Roll(magChance) ? Cast(mag) : Attack(); }
  const char* TypeName() const override { return "UnitBattleAIWisp"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
