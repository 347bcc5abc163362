#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "minigames/shooter/QorTypes.h"

// The shooter's rules over plain records: what the components decide, callable without a world.
namespace Orv::Qor::QorRules {

// "QorLevel1" to "QorLevel3" for the playable levels; empty for any other level (the title menu).
std::string LevelSceneName(int level);

// The shown score one frame later: it climbs towards the score at 500 points a second and never
// passes it; it never falls.
float CountUp(float shown, float score, float deltaTime);
// "SCORE " and the shown score truncated towards zero (saturated).
std::string ScoreText(float shown);

// An axis value, or 0 inside [-deadzone, deadzone].
float CleanMove(float value, float deadzone);

// Whether a bullet of an owner with `ownerTag` hurts a unit tagged `unitTag`: the player's and
// its allies' bullets hurt enemies, the enemies' hurt the player; nobody else is hurt.
bool BulletHurts(std::string_view unitTag, std::string_view ownerTag);

// What pick-ups change on the ship.
struct ShipLoadout {
  int twin = 0, split = 0, homing = 0;  // gun levels, 0..2
  int option = 0;                       // options shown, 0..2
  std::array<QorPowerupType, 4> ring{};  // the slots that gun and option pick-ups fill
  int powerupIndex = 0;                  // the slot the next one fills
  float hp = 3.0f, maxhp = 1.0f;
  int bombs = 0;
};
enum class UpgradeResult { Refused, Taken, TakenIntoRing };
// Applies a pick-up: a gun or the options gain a level (refused above level 1) and take a ring
// slot, whose old type gives one level back; a life heals one point (refused at maxhp or more);
// a bomb adds one; none is refused.
UpgradeResult Upgrade(ShipLoadout& ship, QorPowerupType type);

// What a pick-up's roll knows of the ship; no ship means nothing is known.
struct ShipView {
  bool found = false;
  int twin = 0, split = 0, homing = 0, option = 0;
  float hp = 0.0f;
};
// A type that a pick-up cannot turn into: its current type, a gun or the options at level 2, a
// life once the ship has 5 hit points or more.
bool PowerupInvalid(QorPowerupType candidate, QorPowerupType current, const ShipView& ship);
// The types 1..6 a roll may give, in order.
std::vector<QorPowerupType> ValidPowerups(QorPowerupType current, const ShipView& ship);

// Gun cooldowns by kind and level: twin and homing halve theirs at level 2.
enum class GunKind { twin, split, homing };
float GunCooldown(GunKind kind, int level, float cooldown);

// Velocity of speed `speed` from `from` towards `to` (zero when they meet).
Engine::Vector2 Towards(Engine::Vector2 from, Engine::Vector2 to, float speed);
// Angle in degrees from the muzzle to the aim point.
float AimAngle(Engine::Vector2 muzzle, Engine::Vector2 target);

// One call of the up-and-down pattern: the velocity to set (none: keep the current one) and the
// direction flag after it.
struct YoyoStep {
  bool setVelocity = false;
  Engine::Vector2 velocity{0.0f};
  bool dirUp = true;
};
YoyoStep Yoyo(float y, bool dirUp, float speed);

}  // namespace Orv::Qor::QorRules
