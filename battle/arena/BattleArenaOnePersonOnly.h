#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Orv::Rpg {

class BattleArena;
class UnitBattleAITestSkills;

// A developer arrangement beside an arena of a test scene: once per battle, on the first frame
// that sees the arena in use, the first hero becomes nearly unkillable and casts the template's
// skills one after another (UnitBattleAITestSkills); every other battler stops acting.
class BattleArenaOnePersonOnly : public Engine::Component {
 public:
  Engine::Handle<BattleArena> battleArena;
  Engine::Handle<UnitBattleAITestSkills> testBattleAI;  // the skill list and start index
  bool isBattling = false;

  void Update() override;
  void BattleSetup();
  void BattleEnd() {}
};

}  // namespace Orv::Rpg
