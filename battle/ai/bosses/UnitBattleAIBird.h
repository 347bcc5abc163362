#pragma once
#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// A bird: may fly up on turn 1; on a spell roll a spell on all or on one, else an attack.
class UnitBattleAIBird : public BossAI {
 public:
  ItemList singleMags, multiMags;
  ItemRef fly;
  bool canFly = false;
  float magChance = 75.0f;
  float multiMagChance = 20.0f;

  const char* TypeName() const override { return "UnitBattleAIBird"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"singleMags", singleMags.size()}, {"multiMags", multiMags.size()}};
  }
};

}  // namespace Orv::Vellora
