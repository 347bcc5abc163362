#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// Koohii: a buff on turn 1 and every fifth turn, else a weighed attack, status attack, grenade or
// grenade on all.
class UnitBattleAIKoohii : public BossAI {
 public:
  ItemList statusAttacks, buffs;
  ItemRef grenadeAttack, grenadeAllAttack;
  float attackChance = 30.0f;
  float statusChance = 30.0f;
  float grenadeChance = 30.0f;
  float grenadeAllChance = 10.0f;

  const char* TypeName() const override { return "UnitBattleAIKoohii"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"statusAttacks", statusAttacks.size()}, {"buffs", buffs.size()}};
  }
};

}  // namespace Orv::Vellora
