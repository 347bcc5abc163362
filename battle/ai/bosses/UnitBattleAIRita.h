#pragma once
#include "battle/ai/SpecialCooldownAI.h"

namespace Orv::Vellora {

// Rita: summons her king on turn 1, takes a buff-or-nerf turn every third turn, then a special
// whose cooldown has run out, a spell or an attack, with Dargon's cooldowns.
class UnitBattleAIRita : public SpecialCooldownAI {
 public:
  ItemList buffs, nerfs;
  ItemRef summonKing;
  float buffChance = 20.0f;
  float nerfChance = 20.0f;

  UnitBattleAIRita() { magChance = 60.0f; }
  const char* TypeName() const override { return "UnitBattleAIRita"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"buffs", buffs.size()}, {"nerfs", nerfs.size()}, {"mags", mags.size()}};
  }
};

}  // namespace Orv::Vellora
