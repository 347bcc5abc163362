#pragma once
#include <cstdint>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "framework/text/LocalizedText.h"

namespace Orv::Rpg {

class UnitBattleController;

enum class MoveTacticCondition : int32_t { any = 0, fullHealth = 1, highHealth = 2, halfHealth = 3, lowHealth = 4 };
enum class MoveTacticBehavior : int32_t {
  idle = 0,
  random = 1,
  moveToClosestEnemy = 2,
  moveToAverageArea = 3,
  moveToFurthestEnemy = 4,
  keepAway = 5,
  stayBehindHighestHP = 6,
  stayInFrontOfLowestHP = 7,
};

// Battle movement as editable data: when a unit moves and where to. Tuning data with its
// evaluation rules, ready for a caller.
class MoveTactic : public Engine::Asset {
 public:
  Common::LocalizedText title;
  MoveTacticCondition condition = MoveTacticCondition::any;
  MoveTacticBehavior behaviour = MoveTacticBehavior::random;
  float rangePadding = 5.0f;

  // By the unit's HP fraction: full is 1; high, half and low are at most 0.75, 0.5 and 0.25.
  bool IsValid(UnitBattleController& unit) const;
  // The destination of the behaviour: the closest opponent, a random point within
  // `rangePadding` of the unit, or the zero vector for the rest.
  Engine::Vector3 UpdateMove(const UnitBattleController& unit) const;
  bool IsMoveFinished(const UnitBattleController& unit, Engine::Vector3 destination) const;

  // The opponent at the strictly smallest distance, walked from the last to the first (so a
  // later one wins a tie); dead opponents count. nullptr without opponents.
  static UnitBattleController* GetClosestEnemy(const UnitBattleController& unit);
  static bool CheckArrivedDestination(const UnitBattleController& unit, Engine::Vector3 destination);
  bool CheckMoveToClosestEnemy(const UnitBattleController& unit) const;
  Engine::Vector3 UpdateMoveRandom(const UnitBattleController& unit) const;
  // The closest opponent's position; the unit's own without opponents.
  static Engine::Vector3 UpdateMoveToClosestEnemy(const UnitBattleController& unit);

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("title", title);
    v("condition", condition, Engine::EnumRange{MoveTacticCondition::lowHealth});
    v("behaviour", behaviour, Engine::EnumRange{MoveTacticBehavior::stayInFrontOfLowestHP});
    v("rangePadding", rangePadding);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
