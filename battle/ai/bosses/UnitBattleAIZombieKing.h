#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The zombie king: with `canSummon`, summons a zombie on turn 1 and every fourth turn while fewer
// than three of its side stand; else its bite on its roll, else an attack.
class UnitBattleAIZombieKing : public BossAI {
 public:
  AbilitySlot bite, summon;
  float biteChance = 30.0f;
  bool canSummon = false;

  // Turn 1 or every fourth turn, with fewer than three living units on its side, itself included.
  bool CanSummonAZombie() { return (TurnIs(1) || TurnMultipleOf(4)) && CountLivingAllies() < 3; }
  const char* TypeName() const override { return "UnitBattleAIZombieKing"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
};

}  // namespace Orv::Vellora
