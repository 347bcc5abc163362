#pragma once
#include <cstdint>
#include <limits>

#include "battle/ai/BossAI.h"

namespace Orv::Vellora {

// The rock: mostly attacks; on a spell roll it weighs a thrown rock, a shockwave (only once
// `quakeCooldown` choices have passed since the last one; the counter counts every choice and
// carries over from battle to battle), hardening and a counter stance it does not hold yet.
class UnitBattleAIRock : public BossAI {
 public:
  AbilitySlot throwRock, shockwave, harden, counter;
  float magChance = 40.0f;
  float throwRockChance = 30.0f;
  float shockwaveChance = 30.0f;
  float hardenChance = 30.0f;
  float counterChance = 30.0f;
  int32_t quakeCooldown = 4;
  int32_t quakeCooldownCtr = 0;

  const char* TypeName() const override { return "UnitBattleAIRock"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  void BeginChoice() override {
    if (quakeCooldownCtr < std::numeric_limits<int32_t>::max()) ++quakeCooldownCtr;
  }
};

}  // namespace Orv::Vellora
