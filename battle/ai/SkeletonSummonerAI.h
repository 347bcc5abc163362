#pragma once
#include <cstdint>

#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The summoning the lich and the skeleton king share: a skeleton on turn 1 and on even turns
// while at most two of its side stood at the start of the choice (the count is kept and carries
// over from battle to battle); the armoured and mage kinds only with `allowTier2`.
class SkeletonSummonerAI : public BossAI {
 public:
  AbilitySlot summonSkeleton, summonSkeletonArcher, summonSkeletonArmor, summonSkeletonMage;
  bool allowTier2 = true;
  int32_t numAllies = 0;  // living units of its side at the last choice, itself included

  bool CanSummon() const { return (TurnIs(1) || TurnMultipleOf(2)) && numAllies <= 2; }
  // The summons it can cast.
  SlotList Summons() const {
    if (allowTier2) return {summonSkeleton, summonSkeletonArcher, summonSkeletonArmor, summonSkeletonMage};
    return {summonSkeleton, summonSkeletonArcher};
  }

 protected:
  void BeginChoice() override { numAllies = CountLivingAllies(); }
  BossRule SummonRule() {
    return {[this] { return CanSummon(); }, [this] { return Cast(AnyOf(Summons())); }};
  }
};

}  // namespace Orv::Vellora
