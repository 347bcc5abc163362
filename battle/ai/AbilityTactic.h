#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "framework/text/LocalizedText.h"
#include "rpg/items/AbilitySlot.h"

namespace Orv::Rpg {

class AbilityItemAttribute;
class UnitAbilities;
class UnitBattleController;

enum class AbilityTacticCondition : int32_t { any = 0, allyHP100 = 1, allyHP75 = 2, allyHP50 = 3, allyHP25 = 4 };
enum class AbilityTacticBehaviour : int32_t {
  idle = 0,
  moveToRange = 1,
  moveToCenter = 2,
  moveTowardEnemies = 3,
  moveAwayFromEnemies = 4,
};
enum class AbilityTacticAction : int32_t {
  any = 0,
  defaultAttack = 1,
  attack = 2,
  magic = 3,
  nerf = 4,
  buff = 5,
  heal = 6,
  tags = 7,
};
enum class AbilityTacticTargetCondition : int32_t {
  any = 0,
  closest = 1,
  furthest = 2,
  lowestHealth = 3,
  highestHealth = 4,
  lowestHealthPct = 5,
  highestHealthPct = 6,
};

// Battle behaviour as editable data: which ability a unit uses and on whom. Tuning data with
// its evaluation rules, ready for a caller (the battle itself is driven by the battle AIs).
class AbilityTactic : public Engine::Asset {
 public:
  Common::LocalizedText title;
  AbilityTacticCondition condition = AbilityTacticCondition::any;
  AbilityTacticBehaviour behaviour = AbilityTacticBehaviour::moveToRange;  // no rule reads it
  float rangePadding = 1.0f;                                               // no rule reads it
  AbilityTacticAction action = AbilityTacticAction::attack;
  AbilityTacticTargetCondition targetCondition = AbilityTacticTargetCondition::any;
  std::vector<std::string> abilityTags;
  float chance = 1.0f;  // no rule reads it
  float turn = 1.0f;    // no rule reads it

  // True exactly for `any`: the ally-health conditions never hold.
  bool IsValid(const UnitBattleController& unit) const;
  // A random ability of the kind `action` names; the default attack when the unit has none.
  AbilitySlot ChooseAbility(const UnitAbilities& unitAbilities) const;
  // The living unit of the side an ally or enemy ability aims at that `targetCondition` picks;
  // nullptr for other target types or when nobody of that side lives.
  UnitBattleController* GetTarget(UnitBattleController& unit, const AbilityItemAttribute& ability) const;
  // The candidate nearest (or furthest from) the unit; ties go to the first.
  static UnitBattleController* GetDistance(const UnitBattleController& unit,
                                           const std::vector<UnitBattleController*>& candidates, bool closest);
  // The candidate with the lowest (or highest) HP or HP fraction; ties go to the first.
  static UnitBattleController* GetTargetHealth(const std::vector<UnitBattleController*>& candidates, bool highest,
                                               bool pct);

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("title", title);
    v("condition", condition, Engine::EnumRange{AbilityTacticCondition::allyHP25});
    v("behaviour", behaviour, Engine::EnumRange{AbilityTacticBehaviour::moveAwayFromEnemies});
    v("rangePadding", rangePadding);
    v("action", action, Engine::EnumRange{AbilityTacticAction::tags});
    v("targetCondition", targetCondition, Engine::EnumRange{AbilityTacticTargetCondition::highestHealthPct});
    v("abilityTags", abilityTags);
    v("chance", chance);
    v("turn", turn);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
