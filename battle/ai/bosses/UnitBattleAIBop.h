#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// Bop: an attack on its roll, else one buff, one spell and one summon drawn and weighed.
class UnitBattleAIBop : public BossAI {
 public:
  ItemList buffs, mags, summons;
  float summonChance = 20.0f;
  float buffChance = 20.0f;
  float magChance = 30.0f;
  float attackChance = 20.0f;

  // The spell step: the three picks first, then the weighing.
  ItemTargetPtr Mag();
  const char* TypeName() const override { return "UnitBattleAIBop"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"buffs", buffs.size()}, {"mags", mags.size()}, {"summons", summons.size()}};
  }
};

}  // namespace Orv::Vellora
