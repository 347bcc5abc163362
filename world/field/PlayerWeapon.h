#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "rpg/units/UnitState.h"

namespace Orv::Rpg {

// Shows the hero's weapon model (the first child) only in battle.
class PlayerWeapon : public Engine::Component {
 public:
  Engine::Handle<UnitState> unitState;
  void Update() override;
};

// Markers on hero objects; nothing reads them.
class PlayerInvisibleController : public Engine::Component {
 public:
  PlayerInvisibleController() { DoesNotStep(); }
};
class PlayerBattleControl : public Engine::Component {
 public:
  PlayerBattleControl() { DoesNotStep(); }
};

}  // namespace Orv::Rpg
