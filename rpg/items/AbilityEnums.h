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

// Which owner animation an ability plays.
enum class AnimationType : int32_t {
  attack = 0,
  magic = 1,
  use = 2,
  heal = 3,
  special1 = 4,
  special2 = 5,
  special3 = 6,
};

// Whether an action passes through the walk to its target or is executed from the spot.
enum class RangeType : int32_t {
  melee = 0,
  ranged = 1,
};

// Carried by abilities; no rule reads it.
enum class AbilityCategory : int32_t {
  none = 0,
  slayer = 1,
  guardian = 2,
  thief = 3,
  mage = 4,
  trickster = 5,
  healer = 6,
  enemy = 7,
};

// Which statuses an ability removes by their kind.
enum class DispellType : int32_t {
  none = 0,
  all = 1,  // removes nothing by kind of its own
  buff = 2,
  nerfailment = 3,
  nerfmagic = 4,
};

// The per-level values of an ability.
enum class AbilityAttributeSlotId : int32_t {
  useCostSta = 0,
  useCostMp = 1,
  useCostHp = 2,
  castTime = 3,  // hundredths of the cast gauge
  cooldown = 4,  // carried; no rule reads it
  baseValue = 5,
  atkStatMultiplier = 6,
  magStatMultiplier = 7,
  percValue = 8,
  baseValueMP = 9,
  percValueMP = 10,
  numRepeat = 11,
};

}  // namespace Orv::Rpg
