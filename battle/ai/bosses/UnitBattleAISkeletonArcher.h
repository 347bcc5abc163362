#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A skeleton archer: one of its special arrows on its roll, else an attack.
class UnitBattleAISkeletonArcher : public BossAI {
 public:
  ItemList specialArrow;
  float specialChance = 40.0f;

  const char* TypeName() const override { return "UnitBattleAISkeletonArcher"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"specialArrow", specialArrow.size()}};
  }
};

}  // namespace Orv::Vellora
