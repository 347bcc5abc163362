#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "rpg/items/AbilityAttributeSlot.h"
#include "rpg/items/AbilityEnums.h"
#include "rpg/items/ItemAttribute.h"
#include "rpg/services/IBattleUnit.h"
#include "rpg/units/StatusEffect.h"

namespace Orv::Engine {
class GameObject;
}

namespace Orv::Rpg {

class AbilitySlot;

// The behaviour of an ability: the base of every ability kind. It holds the ability's per-level
// value table, targeting, kind, element, animation, range, statuses and effects, and the four
// steps the battle drives it through (owner animation, execution at the cast moment, the
// calculation on the targets, end of the owner animation). Kinds override steps only. Effect
// fields name templates; an empty name is no effect.
class AbilityItemAttribute : public ItemAttribute, public IRequirementItemAttribute {
 public:
  int32_t maxLevel = 1;  // carried; no rule reads it
  bool fieldUsable = false;
  bool battleUsable = true;
  std::vector<AbilityAttributeSlot> abilityAttributeSlots;
  bool isUseCostPercentage = false;  // useCostMp and useCostHp are fractions of the maxima
  bool isConsumeAbility = false;     // each use takes one of the item from the user's inventory
  float initialCooldown = 0.0f;      // carried; no rule reads it
  float variance = 1.0f;
  bool isHeal = false;
  DispellType dispellType = DispellType::none;
  bool disableOverhealHp = false;
  bool disableOverhealMp = false;
  TargetType targetType = TargetType::enemy;
  AbilityType abilityType = AbilityType::attack;
  ElementType elementType = ElementType::none;
  AnimationType animationType = AnimationType::attack;
  RangeType rangeType = RangeType::ranged;
  AbilityCategory category = AbilityCategory::none;
  std::vector<StatusEffectChance> statusEffectChances;
  float fxDuration = 0.5f;  // seconds from the cast moment to the calculation
  bool addDefaultAttackFx = false;
  std::string fx;
  std::string bottomFx;
  std::string topFx;
  bool spawnFxOnAll = false;
  std::string ownerFx;
  std::vector<std::string> tags;

  // Raised by RaiseShowEffect; nothing in the game raises it or listens to it.
  mutable Engine::Event<AbilityItemAttribute, Engine::GameObject*> OnShowedEffect;

  // The first table row with that id, at `level` (level 1 included: val + valPerLevel x level);
  // without a row, 1 for the stamina cost and 0 for everything else.
  float GetVal(AbilityAttributeSlotId id, int32_t level) const;
  // The value an id has when the table has no row for it.
  static float DefaultVal(AbilityAttributeSlotId id);

  // At the cast moment: the owner shows the ability's effects on the targets.
  virtual void Execute(IBattleUnit& owner, const BattleUnitList& targets) const;
  // False for the base; nothing calls it.
  bool Usable(UnitStats* user, const std::vector<UnitStats*>& targets) const override;
  // The owner effect at the owner's bottom anchor, then the animation trigger of the kind.
  virtual void AnimateOwnerEnter(IBattleUnit& owner) const;
  virtual void AnimateOwnerUpdate(IBattleUnit& owner) const;
  virtual void AnimateOwnerExit(IBattleUnit& owner) const;
  // The ability's formula on each target in list order.
  virtual void Calculate(const AbilitySlot& abilitySlot, IBattleUnit& owner, const BattleUnitList& targets,
                         bool showCombatText) const;

  // The animator trigger the owner gets; empty for none.
  std::string OwnerAnimationTrigger() const;

  bool IsSingleTarget() const;
  // Aimed at dead allies.
  bool IsDeadTarget() const;
  bool IsTargetNeeded() const;  // nothing calls it

  void RaiseShowEffect(Engine::GameObject* effect) const;

  template <class V>
  void Fields(V& v) {
    ItemAttribute::Fields(v);
    v("maxLevel", maxLevel);
    v("fieldUsable", fieldUsable);
    v("battleUsable", battleUsable);
    v("abilityAttributeSlots", abilityAttributeSlots);
    v("isUseCostPercentage", isUseCostPercentage);
    v("isConsumeAbility", isConsumeAbility);
    v("initialCooldown", initialCooldown);
    v("variance", variance);
    v("isHeal", isHeal);
    v("dispellType", dispellType);
    v("disableOverhealHp", disableOverhealHp);
    v("disableOverhealMp", disableOverhealMp);
    v("targetType", targetType);
    v("abilityType", abilityType);
    v("elementType", elementType);
    v("animationType", animationType);
    v("rangeType", rangeType);
    v("category", category);
    v("statusEffectChances", statusEffectChances);
    v("fxDuration", fxDuration);
    v("addDefaultAttackFx", addDefaultAttackFx);
    v("fx", fx);
    v("bottomFx", bottomFx);
    v("topFx", topFx);
    v("spawnFxOnAll", spawnFxOnAll);
    v("ownerFx", ownerFx);
    v("tags", tags);
  }
};

}  // namespace Orv::Rpg
