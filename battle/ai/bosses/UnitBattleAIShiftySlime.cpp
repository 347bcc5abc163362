/*
 * Picks the slime's move and keeps its element in step with its body. Rules chooses a change
 * ability or an ordinary move; the element itself moves on later, in ExecuteItemTarget, through
 * SetLook.
 */
#include "battle/ai/bosses/UnitBattleAIShiftySlime.h"

#include "battle/unit/ItemTarget.h"

namespace Orv::Vellora {

void UnitBattleAIShiftySlime::ResetAI() {
  BossAI::ResetAI();
  SetLook(ShiftySlimeState::none, defMat);
}

void UnitBattleAIShiftySlime::SetLook(ShiftySlimeState element, const SlimeMaterial& material) {
  // The element is recorded even when there is no renderer to recolour.
  state = element;
  if (Engine::ShapeRenderer* body = meshRenderer.Get()) {
    body->color = material.color;
    body->texture = material.texture;
  }
}

std::vector<BossRule> UnitBattleAIShiftySlime::Rules() {
  return {
      {[this] { return TurnIs(1) || TurnMultipleOf(elementChange); }, [this] { return Cast(ChangeToNewElement()); }},
      {Always,
       [this] {
         SlotList candidates;
         if (addAttack) candidates.push_back(DefaultAttack());
         candidates.push_back(stare);
         switch (state) {
           case ShiftySlimeState::earth: candidates.push_back(earthSpell); break;
           case ShiftySlimeState::fire: candidates.push_back(fireSpell); break;
           case ShiftySlimeState::water: candidates.push_back(waterSpell); break;
           case ShiftySlimeState::none: break;
         }
         // Without a valid pick from the list, the slime falls back on a plain attack.
         if (ItemTargetPtr choice = GetValidRandomAbility(candidates)) return choice;
         return Attack();
       }},
  };
}

AbilitySlot UnitBattleAIShiftySlime::ChangeToNewElement() {
  // With no element all three changes are offered; as earth, just fire and water.
  SlotList changes;
  if (state != ShiftySlimeState::earth) changes.push_back(earthChange);
  if (state != ShiftySlimeState::fire) changes.push_back(fireChange);
  if (state != ShiftySlimeState::water) changes.push_back(waterChange);
  return AnyOf(changes);
}

void UnitBattleAIShiftySlime::ExecuteItemTarget(const Rpg::ItemTarget& itemTarget) {
  const AbilitySlot& executed = itemTarget.abilitySlot;
  // An empty slot must not be compared, as it could match a change slot left unset.
  if (!executed.item) return;
  if (executed == earthChange) SetLook(ShiftySlimeState::earth, earthMat);
  else if (executed == fireChange) SetLook(ShiftySlimeState::fire, fireMat);
  else if (executed == waterChange) SetLook(ShiftySlimeState::water, waterMat);
}

}  // namespace Orv::Vellora
