#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// Fury: lightning on all on turn 1 and every fourth turn, else a weighed attack, status attack,
// grenade or lightning.
class UnitBattleAIFury : public BossAI {
 public:
  ItemList statusAttacks;
  ItemRef grenadeAttack, lightning, lightningAll;
  float attackChance = 10.0f;
  float statusChance = 30.0f;
  float grenadeChance = 30.0f;
  float lightningChance = 30.0f;

  const char* TypeName() const override { return "UnitBattleAIFury"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"statusAttacks", statusAttacks.size()}};
  }
};

}  // namespace Orv::Vellora
