/*
 * Supplies the default behaviour that ability kinds inherit and override step by step. Entering
 * the owner animation spawns the owner effect and fires a trigger, Execute passes the visuals to
 * the owner, and Calculate has each target apply the ability to itself. The methods are const and
 * keep no progress of a use here, so what changes lies in the units passed in. Costs and other
 * per-level numbers come from the value table through GetVal.
 */
#include "rpg/items/AbilityItemAttribute.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/units/AreaPoints.h"

namespace Orv::Rpg {

float AbilityItemAttribute::DefaultVal(AbilityAttributeSlotId id) {
  // A table without a stamina row costs a full gauge.
  return id == AbilityAttributeSlotId::useCostSta ? 1.0f : 0.0f;
}

float AbilityItemAttribute::GetVal(AbilityAttributeSlotId id, int32_t level) const {
  // The first matching row wins and later duplicates are ignored. With val 10 and valPerLevel 2,
  // level 1 gives 12 and level 3 gives 16. A stamina row holding 0 makes the ability free, whereas
  // leaving the row out costs 1.
  for (const AbilityAttributeSlot& row : abilityAttributeSlots)
    if (row.id == id) return row.val + row.valPerLevel * static_cast<float>(level);
  return DefaultVal(id);
}

void AbilityItemAttribute::Execute(IBattleUnit& owner, const BattleUnitList& targets) const {
  owner.ShowFx(*this, targets);
}

bool AbilityItemAttribute::Usable(UnitStats*, const std::vector<UnitStats*>&) const { return false; }

std::string AbilityItemAttribute::OwnerAnimationTrigger() const {
  switch (animationType) {
    case AnimationType::attack:
      return "Attack";
    case AnimationType::magic:
    // The special animations share the magic trigger.
    case AnimationType::special1:
    case AnimationType::special2:
    case AnimationType::special3:
      return "Magic";
    case AnimationType::use:
      return "Use";
    default:
      return std::string();
  }
}

void AbilityItemAttribute::AnimateOwnerEnter(IBattleUnit& owner) const {
  if (!ownerFx.empty()) {
    const AreaPoints* points = owner.GetAreaPoints();
    const Engine::Transform* bottom = points ? points->bottom.Get() : nullptr;
    // A unit without its bottom anchor gets the effect at its own position.
    const Engine::Vector3 at = bottom ? bottom->position() : owner.transform().position();
    Engine::GameObject::Instantiate(ownerFx, at);
  }
  // The effect above and the trigger are independent: a unit without an animator still shows the
  // effect, and an empty trigger leaves the animator untouched.
  const std::string trigger = OwnerAnimationTrigger();
  if (Engine::Animator* animator = owner.GetAnimator(); animator && !trigger.empty()) animator->SetTrigger(trigger);
}

void AbilityItemAttribute::AnimateOwnerUpdate(IBattleUnit&) const {}

void AbilityItemAttribute::AnimateOwnerExit(IBattleUnit&) const {}

void AbilityItemAttribute::Calculate(const AbilitySlot& abilitySlot, IBattleUnit& owner, const BattleUnitList& targets,
                                     bool showCombatText) const {
  // Null entries are skipped, so the list may hold gaps.
  for (IBattleUnit* target : targets)
    if (target) target->ApplyAbility(abilitySlot, owner, showCombatText);
}

bool AbilityItemAttribute::IsSingleTarget() const {
  switch (targetType) {
    case TargetType::user:
    case TargetType::ally:
    case TargetType::enemy:
    case TargetType::allyDead:
    // Random kinds count as single because they end on one unit, though IsTargetNeeded leaves them
    // out.
    case TargetType::randomEnemy:
    case TargetType::randomAlly:
      return true;
    default:
      return false;
  }
}

bool AbilityItemAttribute::IsDeadTarget() const {
  return targetType == TargetType::allyDead || targetType == TargetType::allAlliesDead;
}

bool AbilityItemAttribute::IsTargetNeeded() const {
  return targetType == TargetType::ally || targetType == TargetType::enemy || targetType == TargetType::allyDead;
}

void AbilityItemAttribute::RaiseShowEffect(Engine::GameObject* effect) const {
  if (effect && OnShowedEffect.HasListeners()) OnShowedEffect.Invoke(effect);
}

}  // namespace Orv::Rpg
