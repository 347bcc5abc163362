#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A stalker: a burst on every `burstTurn`-th turn when its roll succeeds, else an attack on the
// weakest.
class UnitBattleAIStalker : public BossAI {
 public:
  ItemList bursts;
  float burstsChance = 100.0f;
  float burstTurn = 2.0f;

  const char* TypeName() const override { return "UnitBattleAIStalker"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"bursts", bursts.size()}};
  }
};

}  // namespace Orv::Vellora
