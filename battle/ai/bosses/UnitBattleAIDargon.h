#pragma once
#include "battle/ai/SpecialCooldownAI.h"

namespace Orv::Vellora {

// Dargon: opens with its specials, takes a buff-or-nerf turn every third turn and summons every
// fourth, then uses a special whose cooldown has run out, a spell or an attack. A special used
// at one choice is barred for the next `special1cd` (`special2cd`) choices; the counters fall at
// every choice and carry over from battle to battle.
class UnitBattleAIDargon : public SpecialCooldownAI {
 public:
  ItemList buffs, nerfs, summons;
  float buffChance = 20.0f;
  float nerfChance = 20.0f;

  UnitBattleAIDargon() { magChance = 30.0f; }
  const char* TypeName() const override { return "UnitBattleAIDargon"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"buffs", buffs.size()}, {"nerfs", nerfs.size()}, {"mags", mags.size()}, {"summons", summons.size()}};
  }
};

}  // namespace Orv::Vellora
