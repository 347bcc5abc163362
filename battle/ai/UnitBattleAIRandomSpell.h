#pragma once
#include "battle/ai/UnitBattleAI.h"

namespace Orv::Rpg {

// A random ability of the unit's list (with its default attack unless `spellOnly`) that has
// targets; the default attack when none has.
class UnitBattleAIRandomSpell : public UnitBattleAI {
 public:
  bool spellOnly = false;
  ItemTargetPtr GetItemTarget() override;
};

}  // namespace Orv::Rpg
