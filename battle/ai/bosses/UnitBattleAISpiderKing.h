#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The spider king: summons a spiderling when the turn divides by `summonTurnCounter` and at most
// two of its side stand, else on a spell roll bites or webs someone who lacks it, else attacks.
// The rule does not read `allowSummon`, which only decides what the bestiary shows.
class UnitBattleAISpiderKing : public BossAI {
 public:
  ItemRef poisonBite, web, summonSpiderling;
  bool allowSummon = true;
  float summonTurnCounter = 3.0f;
  float magChance = 40.0f;
  int32_t numAllies = 0;  // living units of its side at the last choice, itself included

  bool CanSummon() const { return TurnRemainderZero(summonTurnCounter) && numAllies <= 2; }
  const char* TypeName() const override { return "UnitBattleAISpiderKing"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  void BeginChoice() override { numAllies = CountLivingAllies(); }
};

}  // namespace Orv::Vellora
