#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The bunch: summons a skeleton on turn 1 and even turns while at most two of its side stand,
// spells on all every third turn, else a weighed attack or spell.
class UnitBattleAIBunch : public BossAI {
 public:
  AbilitySlot summonSkeletonArmor, summonSkeletonMage;
  ItemRef ice, iceAll, earth, earthAll;
  float attackChance = 10.0f;
  int32_t numAllies = 0;  // living units of its side at the last choice, itself included

  // Turn 1 or an even turn, with at most two of its side standing at the last choice.
  bool CanSummon() const { return (TurnIs(1) || TurnMultipleOf(2)) && numAllies <= 2; }
  const char* TypeName() const override { return "UnitBattleAIBunch"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  void BeginChoice() override { numAllies = CountLivingAllies(); }
};

}  // namespace Orv::Vellora
