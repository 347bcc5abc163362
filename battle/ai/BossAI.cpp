/*
 * Turns a boss's script into one action per choice. GetItemTarget lets the boss move its counters,
 * then walks the rules in order and returns the first non-null action, or the plain attack when no
 * rule gives one. The helpers are what rules are written with: turn and chance tests, picks from
 * lists, casts and a weighted draw. Empty lists and slots without an ability are replaced by the
 * default attack before targets are worked out.
 */
#include "battle/ai/BossAI.h"

#include <cmath>

#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Tools.h"

namespace Orv::Vellora {

using Common::Tools;
using Rpg::ItemTargetWeight;

void BossAI::Awake() {
  UnitBattleAI::Awake();
  for (const std::string& field : EmptyLists())
    Engine::Log::Error(std::string(TypeName()) + " on '" + gameObject().name() + "': '" + field +
                       "' is empty; the plain attack stands in where a rule draws from it");
}

std::vector<std::string> BossAI::EmptyLists() const {
  std::vector<std::string> empty;
  for (const auto& [field, size] : DrawnLists())
    if (size == 0) empty.emplace_back(field);
  return empty;
}

ItemTargetPtr BossAI::GetItemTarget() {
  // Runs once per call and before any condition is tested, so rules see counters already moved for
  // this choice. Asking for a second choice in the same turn moves them again.
  BeginChoice();
  for (const BossRule& rule : Rules())
    if (rule.when())
      if (ItemTargetPtr choice = rule.then()) return choice;
  return Attack();
}

// The zero test must come first, as an integer remainder by 0 is undefined. With a period of 3,
// turns 3 and 6 match, and so does a counter still at 0.
bool BossAI::TurnMultipleOf(int32_t period) const { return period != 0 && turnCounter % period == 0; }

bool BossAI::TurnRemainderZero(float period) const {
  // fmod by 0 is NaN, and NaN equals nothing: such a line never fires.
  return std::fmod(static_cast<float>(turnCounter), period) == 0.0f;
}

bool BossAI::Roll(float chance) { return Tools::Roll(chance); }

int32_t BossAI::CountLivingAllies() {
  int32_t count = 0;
  for (const auto& battler : OwnSide())
    if (IsLiving(battler)) ++count;
  return count;
}

bool BossAI::CarriesStatusesOf(const AbilitySlot& abilitySlot) {
  Rpg::UnitBattleController* self = Unit();
  return self && self->HasStatusFromAbilitySlot(abilitySlot);
}

AbilitySlot BossAI::AnyOf(const ItemList& items) {
  if (items.empty()) return DefaultAttack();
  return Fresh(Tools::Roll(items));
}

AbilitySlot BossAI::AnyOf(const SlotList& slots) {
  if (slots.empty()) return DefaultAttack();
  return Tools::Roll(slots);
}

// The result can refer to the argument itself, so a caller passing a temporary slot must use the
// result within the same expression and not store it.
const AbilitySlot& BossAI::OrAttack(const AbilitySlot& abilitySlot) {
  return abilitySlot.ability() ? abilitySlot : DefaultAttack();
}

ItemTargetPtr BossAI::Cast(const AbilitySlot& abilitySlot) { return CastOnAutoTargets(OrAttack(abilitySlot)); }

ItemTargetPtr BossAI::LowAttack() {
  const AbilitySlot& attack = DefaultAttack();
  return std::make_shared<Rpg::ItemTarget>(attack, GetLowestHpTarget(attack));
}

std::shared_ptr<ItemTargetWeight> BossAI::Candidate(const AbilitySlot& abilitySlot, float weight) {
  return CreateItemTargetWeight(OrAttack(abilitySlot), weight);
}

ItemTargetPtr BossAI::Weigh(const std::vector<std::shared_ptr<ItemTargetWeight>>& candidates) {
  // The same draw as Tools::WeightedRandom over these weights, except that an entry of weight 0
  // is never the answer: the plain draw hands the last entry a draw that lands on the sum.
  float sum = 0.0f;
  for (const auto& candidate : candidates)
    if (candidate->chance > 0.0f) sum += candidate->chance;
  if (!(sum > 0.0f)) return Attack();
  // With weights 30, 0 and 10 the sum is 40. A draw of 35 passes the first entry and leaves 5,
  // skips the second, and falls below 10 at the third.
  float r = Tools::Random(0.0f, sum);
  const ItemTargetWeight* last = nullptr;
  for (const auto& candidate : candidates) {
    const float weight = candidate->chance;
    if (!(weight > 0.0f)) continue;
    last = candidate.get();
    if (r < weight) return candidate->itemTarget;
    r -= weight;
  }
  // Reached when the draw equals the sum or rounding leaves a remainder. The pointer is set here,
  // because a positive sum needs at least one positive weight.
  return last->itemTarget;
}

void BossAI::Add(std::vector<const Rpg::Item*>& out, const ItemRef& item) {
  if (item) out.push_back(item.Get());
}

void BossAI::Add(std::vector<const Rpg::Item*>& out, const ItemList& items) {
  for (const ItemRef& item : items) Add(out, item);
}

void BossAI::Add(std::vector<const Rpg::Item*>& out, const AbilitySlot& slot) {
  if (slot.item) out.push_back(slot.item.Get());
}

void BossAI::Add(std::vector<const Rpg::Item*>& out, const SlotList& slots) {
  for (const AbilitySlot& slot : slots) Add(out, slot);
}

}  // namespace Orv::Vellora
