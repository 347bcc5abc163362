/*
 * Calculations that work from their arguments alone and keep no state between calls. Upgrade is
 * the one that changes a record handed to it: it finds gun and option levels through LevelOf,
 * first for the type gained and then for the type pushed out of the ring. ValidPowerups puts the
 * rollable types through PowerupInvalid one by one, so a rule changed there also changes what a
 * roll can give.
 */
#include "minigames/shooter/QorRules.h"

#include <cmath>
#include <cstdint>

#include "framework/core/Tags.h"

namespace Orv::Qor::QorRules {

using Engine::Vector2;

std::string LevelSceneName(int level) {
  if (level < 1 || level > 3) return {};
  return "QorLevel" + std::to_string(level);
}

float CountUp(float shown, float score, float deltaTime) {
  if (score <= shown) return shown;
  // With 95 shown, a score of 100 and a frame of 0.02 s, next is 105 and the result is cut to 100.
  float next = shown + deltaTime * 500.0f;
  return next < score ? next : score;
}

std::string ScoreText(float shown) {
  return "SCORE " + std::to_string(Engine::Math::SaturateCast<int64_t>(std::trunc(static_cast<double>(shown))));
}

float CleanMove(float value, float deadzone) { return (value >= -deadzone && value <= deadzone) ? 0.0f : value; }

bool BulletHurts(std::string_view unitTag, std::string_view ownerTag) {
  using Common::Tags;
  if (unitTag == Tags::enemy) return ownerTag == Tags::player || ownerTag == Tags::ally;
  if (unitTag == Tags::player) return ownerTag == Tags::enemy;
  return false;
}

namespace {
// Null marks a type without a level, so Upgrade passes over an empty ring slot with no special
// case.
int* LevelOf(ShipLoadout& ship, QorPowerupType type) {
  switch (type) {
    case QorPowerupType::twin: return &ship.twin;
    case QorPowerupType::split: return &ship.split;
    case QorPowerupType::homing: return &ship.homing;
    case QorPowerupType::option: return &ship.option;
    default: return nullptr;
  }
}
}  // namespace

UpgradeResult Upgrade(ShipLoadout& ship, QorPowerupType type) {
  switch (type) {
    case QorPowerupType::life:
      // A game starts at 3 hit points whatever maxhp is, so "full" is at maxhp or above.
      if (ship.hp >= ship.maxhp) return UpgradeResult::Refused;
      ship.hp += 1.0f;
      return UpgradeResult::Taken;
    case QorPowerupType::bomb:
      ship.bombs += 1;
      return UpgradeResult::Taken;
    case QorPowerupType::none: return UpgradeResult::Refused;
    default: break;
  }
  int* level = LevelOf(ship, type);
  // Refusing before anything is written leaves both the levels and the ring as they were.
  if (!level || *level > 1) return UpgradeResult::Refused;
  *level += 1;
  // An index outside 0..3 falls back to slot 0, which keeps the ring access in bounds.
  int slot = ship.powerupIndex < 0 || ship.powerupIndex > 3 ? 0 : ship.powerupIndex;
  // The gain comes first, so twin at level 1 landing on a slot that already holds twin goes to 2
  // and back to 1.
  if (int* given = LevelOf(ship, ship.ring[static_cast<std::size_t>(slot)]))
    *given = *given - 1 < 0 ? 0 : *given - 1;
  ship.ring[static_cast<std::size_t>(slot)] = type;
  ship.powerupIndex = slot == 3 ? 0 : slot + 1;
  return UpgradeResult::TakenIntoRing;
}

bool PowerupInvalid(QorPowerupType candidate, QorPowerupType current, const ShipView& ship) {
  if (candidate == current) return true;
  if (!ship.found) return false;
  switch (candidate) {
    case QorPowerupType::twin: return ship.twin > 1;
    case QorPowerupType::split: return ship.split > 1;
    case QorPowerupType::homing: return ship.homing > 1;
    case QorPowerupType::option: return ship.option > 1;
    case QorPowerupType::life: return ship.hp >= 5.0f;
    default: return false;
  }
}

std::vector<QorPowerupType> ValidPowerups(QorPowerupType current, const ShipView& ship) {
  std::vector<QorPowerupType> out;
  // Starting at 1 keeps none out of the roll. The list is empty when the current type is bomb and
  // the ship is at the limit for all the others.
  for (int t = 1; t < 7; ++t)
    if (!PowerupInvalid(static_cast<QorPowerupType>(t), current, ship)) out.push_back(static_cast<QorPowerupType>(t));
  return out;
}

float GunCooldown(GunKind kind, int level, float cooldown) {
  if (kind != GunKind::split && level == 2) return cooldown * 0.5f;
  return cooldown;
}

Vector2 Towards(Vector2 from, Vector2 to, float speed) {
  Vector2 d = to - from;
  // atan2(0, 0) gives 0, so without this check two equal points would yield full speed to the
  // right.
  if (d.x == 0.0f && d.y == 0.0f) return Vector2(0.0f);
  float angle = std::atan2(d.y, d.x);
  return Vector2(std::cos(angle), std::sin(angle)) * speed;
}

float AimAngle(Vector2 muzzle, Vector2 target) {
  return std::atan2(target.y - muzzle.y, target.x - muzzle.x) * Engine::Math::Rad2Deg;
}

// The call that reaches a limit only flips the flag. Going up at y = 0.7 it returns dirUp false
// and no velocity; the next call, given that flag, sets the downward one.
YoyoStep Yoyo(float y, bool dirUp, float speed) {
  YoyoStep step;
  step.dirUp = dirUp;
  if (dirUp) {
    if (y < 0.7f) {
      step.setVelocity = true;
      step.velocity = {0.0f, speed};
    } else {
      step.dirUp = false;
    }
  } else if (y > -0.6f) {
    step.setVelocity = true;
    step.velocity = {0.0f, -speed};
  } else {
    step.dirUp = true;
  }
  return step;
}

}  // namespace Orv::Qor::QorRules
