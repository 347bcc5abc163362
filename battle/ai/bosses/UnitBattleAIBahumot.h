#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// Bahumot: a buff on turn 1 and every fourth turn, its fire on all on every third, else a weighed
// attack, status attack or fire.
class UnitBattleAIBahumot : public BossAI {
 public:
  ItemList statusAttacks, buffs;
  ItemRef fire, fireAll;
  float attackChance = 10.0f;
  float statusChance = 30.0f;
  float fireChance = 30.0f;

  const char* TypeName() const override { return "UnitBattleAIBahumot"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"statusAttacks", statusAttacks.size()}, {"buffs", buffs.size()}};
  }
};

}  // namespace Orv::Vellora
