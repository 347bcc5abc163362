#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/FiniteStateAction.h"

namespace Orv::Rpg {

class BattleArena;

// Pays the rewards, shows the victory screen, waits for the player and returns everyone to the
// field.
class BattleVictoryState : public Common::FiniteStateAction {
 public:
  enum class BVState : int32_t { start = 0, wait = 1, end = 2, exit = 3 };

  Engine::Handle<BattleArena> battleArena;  // the owner
  float shortStartDelay = 1.0f;
  float shortEndDelay = 0.1f;  // never read
  float startDelay = 2.0f;
  float endDelay = 0.1f;
  float exitDelay = 0.5f;
  float startDelayTimer = 0.0f;
  float endDelayTimer = 0.0f;
  float exitDelayTimer = 0.0f;
  BVState state = BVState::start;

  explicit BattleVictoryState(BattleArena& arena);
  void Enter() override;
  void Step() override;
  void UpdateStartDelay();
  void UpdateWait();
  void UpdateEndDelay();
  void UpdateEndExit();
  // The rewards, in order: EXP, kills, gold, loot, the screen, then the EXP and the heal.
  void ShowVictoryScreen();
  // One kill for the enemy and for each later form it turns into.
  void KillMonster(Engine::GameObject& enemy);
};

}  // namespace Orv::Rpg
