#pragma once
#include "battle/ai/SkeletonSummonerAI.h"

namespace Orv::Vellora {

// The lich: summons a skeleton on turn 1 and even turns while at most two of its side stand (the
// armoured and the mage kinds only with `allowTier2`), else a spell on its roll or an attack.
class UnitBattleAILich : public SkeletonSummonerAI {
 public:
  ItemList magic;
  float magicChance = 40.0f;

  const char* TypeName() const override { return "UnitBattleAILich"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"magic", magic.size()}};
  }
};

}  // namespace Orv::Vellora
