#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The lich: summons a skeleton on turn 1 and even turns while at most two of its side stand (the
// armoured and the mage kinds only with `allowTier2`), else a spell on its roll or an attack.
class UnitBattleAILich : public BossAI {
 public:
  ItemList magic;
  AbilitySlot summonSkeleton, summonSkeletonArcher, summonSkeletonArmor, summonSkeletonMage;
  bool allowTier2 = true;
  float magicChance = 40.0f;
  int32_t numAllies = 0;  // living units of its side at the last choice, itself included

  bool CanSummon() const { return (TurnIs(1) || TurnMultipleOf(2)) && numAllies <= 2; }
  // The summons it can cast.
  SlotList Summons() const {
    return SkeletonSummons(summonSkeleton, summonSkeletonArcher, summonSkeletonArmor, summonSkeletonMage, allowTier2);
  }
  const char* TypeName() const override { return "UnitBattleAILich"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"magic", magic.size()}};
  }
  void BeginChoice() override { numAllies = CountLivingAllies(); }
};

}  // namespace Orv::Vellora
