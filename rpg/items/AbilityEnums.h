#pragma once
#include <cstdint>

namespace Orv::Rpg {

// Whom an ability targets.
enum class TargetType : int32_t {
  user = 0,
  ally = 1,
  enemy = 2,
  allAllies = 3,
  allEnemies = 4,
  allyDead = 5,
  allAlliesDead = 6,
  all = 7,
  randomEnemy = 8,
  randomAlly = 9,
};

// The kind of action an ability is.
enum class AbilityType : int32_t {
  attack = 0,
  magic = 1,
  buff = 2,
  nerf = 3,
  heal = 4,
  move = 5,
};

enum class ElementType : int32_t {
  none = 0,
  fire = 1,
  ice = 2,
  lightning = 3,
  water = 4,
  wind = 5,
  earth = 6,
};

}  // namespace Orv::Rpg
