/*
 * Turns a battle in the linked arena into a one-hero skill test. Update compares the arena's inUse
 * with its own isBattling and runs BattleSetup on the change to true; the change back only re-arms
 * it for the next battle. The setup reads the arena's heroes and enemies, so both lists must be
 * filled by the time inUse is seen.
 */
#include "battle/arena/BattleArenaOnePersonOnly.h"

#include "battle/arena/BattleArena.h"
#include "battle/unit/UnitBattleController.h"
#include "battle/ai/UnitBattleAITestSkills.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "rpg/units/StatChange.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

void BattleArenaOnePersonOnly::Update() {
  const BattleArena* arena = battleArena.Get();
  const bool inUse = arena && arena->inUse;
  if (inUse && !isBattling) {
    BattleSetup();
    isBattling = true;
  } else if (!inUse && isBattling) {
    isBattling = false;
  }
}

// Returns before touching any unit when the front hero or its stats are absent. Update sets
// isBattling all the same, so the error is logged once per battle and not every frame.
void BattleArenaOnePersonOnly::BattleSetup() {
  BattleArena* arena = battleArena.Get();
  UnitBattleController* hero = arena && !arena->heroes.empty() ? arena->heroes.front().Get() : nullptr;
  UnitStats* heroStats = hero ? hero->GetUnitStats() : nullptr;
  if (!heroStats) {
    Engine::Log::Error("BattleArenaOnePersonOnly on '" + gameObject().name() + "': the arena has no first hero to test with");
    return;
  }

  StatChange sturdy;
  sturdy.maxHp = 999.0f;
  sturdy.maxMp = 999.0f;
  heroStats->ApplyPermanentStatChange(sturdy);
  // The others stand still: a speed cancelled in the passive layer never fills a gauge.
  for (std::size_t i = 1; i < arena->heroes.size(); ++i)
    if (UnitStats* stats = arena->heroes[i] ? arena->heroes[i]->GetUnitStats() : nullptr) {
      // Copied from sturdy, so the other heroes gain the 999 HP and MP too. A GetSpd of 12 gives a
      // spd change of -12.
      StatChange still = sturdy;
      still.spd = -stats->GetSpd();
      stats->ApplyPassiveStatChange(still);
    }
  for (const auto& enemy : arena->enemies)
    if (UnitStats* stats = enemy ? enemy->GetUnitStats() : nullptr) {
      StatChange still;
      still.spd = -stats->GetSpd();
      stats->ApplyPassiveStatChange(still);
    }

  auto& testAI = hero->gameObject().AddComponent<UnitBattleAITestSkills>();
  if (const UnitBattleAITestSkills* model = testBattleAI.Get()) {
    testAI.skills = model->skills;
    testAI.index = model->index;
  }
  hero->unitBattleAI = &testAI;
  heroStats->isAuto = true;
}

}  // namespace Orv::Rpg
