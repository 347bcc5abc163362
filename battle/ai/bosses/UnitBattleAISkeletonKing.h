#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The skeleton king: the lich's summons, with its double slice on its roll in place of the
// lich's spell.
class UnitBattleAISkeletonKing : public BossAI {
 public:
  ItemRef doubleSlice;
  AbilitySlot summonSkeleton, summonSkeletonArcher, summonSkeletonArmor, summonSkeletonMage;
  bool allowTier2 = true;
  float doubleSliceChance = 40.0f;
  int32_t numAllies = 0;  // living units of its side at the last choice, itself included

  bool CanSummon() const { return (TurnIs(1) || TurnMultipleOf(2)) && numAllies <= 2; }
  SlotList Summons() const {
    return SkeletonSummons(summonSkeleton, summonSkeletonArcher, summonSkeletonArmor, summonSkeletonMage, allowTier2);
  }
  const char* TypeName() const override { return "UnitBattleAISkeletonKing"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  void BeginChoice() override { numAllies = CountLivingAllies(); }
};

}  // namespace Orv::Vellora
