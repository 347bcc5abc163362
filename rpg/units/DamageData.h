#pragma once
#include <cstdint>

namespace Orv::Rpg {

// The word shown under a damage number.
enum class DamageWeakness : int32_t { none = 0, blocked = 1, weakness = 2, fatal = 3 };

// The result of one ability application (or one amount of it).
struct DamageData {
  float val = 0.0f;
  bool miss = false;
  bool crit = false;
  bool showCombatText = false;
  bool isHeal = false;
  DamageWeakness weakness = DamageWeakness::none;
};

}  // namespace Orv::Rpg
