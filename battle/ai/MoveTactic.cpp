/*
 * Evaluates movement data for a unit: whether the tactic applies at its health, which point to
 * head for, and when the move is done. UpdateMove and IsMoveFinished switch on the same behaviour,
 * and the two must stay in step. Nothing is stored between calls, so the caller has to keep the
 * point drawn for a random move and hand it back to IsMoveFinished; a fresh UpdateMove draws
 * another point.
 */
#include "battle/ai/MoveTactic.h"

#include <cmath>
#include <limits>

#include "battle/unit/UnitBattleController.h"
#include "engine/core/Transform.h"
#include "framework/core/Tools.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::Tools;

bool MoveTactic::IsValid(UnitBattleController& unit) const {
  UnitStats* stats = unit.GetUnitStats();
  // Without stats there is no health fraction to compare, so only the unconditional case can hold.
  if (!stats) return condition == MoveTacticCondition::any;
  const float r = stats->GetHp() / stats->GetMaxHp();
  switch (condition) {
    case MoveTacticCondition::any: return true;
    case MoveTacticCondition::fullHealth: return r == 1.0f;
    // The bands overlap: at a fraction of 0.2 the high, half and low conditions all hold, and at
    // 0.6 just the high one does.
    case MoveTacticCondition::highHealth: return r <= 0.75f;
    case MoveTacticCondition::halfHealth: return r <= 0.5f;
    case MoveTacticCondition::lowHealth: return r <= 0.25f;
  }
  return false;
}

Engine::Vector3 MoveTactic::UpdateMove(const UnitBattleController& unit) const {
  switch (behaviour) {
    case MoveTacticBehavior::moveToClosestEnemy: return UpdateMoveToClosestEnemy(unit);
    case MoveTacticBehavior::random: return UpdateMoveRandom(unit);
    // IsMoveFinished answers true for these same behaviours, which tells this zero vector from a
    // real destination.
    default: return Engine::Vector3(0.0f);
  }
}

bool MoveTactic::IsMoveFinished(const UnitBattleController& unit, Engine::Vector3 destination) const {
  switch (behaviour) {
    case MoveTacticBehavior::moveToClosestEnemy: return CheckMoveToClosestEnemy(unit);
    case MoveTacticBehavior::random: return CheckArrivedDestination(unit, destination);
    default: return true;
  }
}

UnitBattleController* MoveTactic::GetClosestEnemy(const UnitBattleController& unit) {
  const BattlerList* opponents = unit.enemies();
  if (!opponents) return nullptr;
  UnitBattleController* closest = nullptr;
  float best = std::numeric_limits<float>::max();
  const Engine::Vector3 from = unit.transform().position();
  // The strict comparison below lets the first one met keep a tie: at distances 4, 2 and 2 the
  // walk starts with the third, and the second does not replace it.
  for (auto it = opponents->rbegin(); it != opponents->rend(); ++it) {
    UnitBattleController* opponent = it->Get();
    if (!opponent) continue;
    const float distance = Engine::Math::Distance(opponent->transform().position(), from);
    if (distance < best) {
      best = distance;
      closest = opponent;
    }
  }
  return closest;
}

bool MoveTactic::CheckArrivedDestination(const UnitBattleController& unit, Engine::Vector3 destination) {
  return Engine::Math::Distance(unit.transform().position(), destination) < 0.1f;
}

bool MoveTactic::CheckMoveToClosestEnemy(const UnitBattleController& unit) const {
  const UnitBattleController* closest = GetClosestEnemy(unit);
  // Measured to where the closest enemy stands now, not to the destination handed out earlier, so
  // the answer follows both units as they move.
  return closest &&
         Engine::Math::Distance(closest->transform().position(), unit.transform().position()) < rangePadding;
}

Engine::Vector3 MoveTactic::UpdateMoveRandom(const UnitBattleController& unit) const {
  // A point drawn evenly inside the unit sphere, from three draws: direction and radius.
  const float u = Tools::Random(0.0f, 1.0f);
  const float v = Tools::Random(0.0f, 1.0f);
  const float w = Tools::Random(0.0f, 1.0f);
  const float theta = 2.0f * 3.14159265358979f * u;
  const float z = 2.0f * v - 1.0f;
  const float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  // Volume grows with the cube of the radius, so the cube root keeps the density even: a draw of
  // 0.125 gives radius 0.5, which encloses one eighth of the sphere. Using the draw directly would
  // crowd points near the centre.
  const float radius = std::cbrt(w);
  const Engine::Vector3 inside(radius * ring * std::cos(theta), radius * ring * std::sin(theta), radius * z);
  return unit.transform().position() + inside * rangePadding;
}

Engine::Vector3 MoveTactic::UpdateMoveToClosestEnemy(const UnitBattleController& unit) {
  const UnitBattleController* closest = GetClosestEnemy(unit);
  return closest ? closest->transform().position() : unit.transform().position();
}

}  // namespace Orv::Rpg
