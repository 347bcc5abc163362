#pragma once
#include <cstdint>

#include "engine/core/FieldRange.h"

namespace Orv::Rpg {

// The ranges the rules keep to. Sums and rolls stop at them, and a save or a data file holding a
// value beyond them is read within them, with a problem naming the field.
inline constexpr int32_t kMaxStack = 999999;    // the most one stack holds
inline constexpr int32_t kMaxItemLevel = 9999;  // the highest level of a piece, an enchantment or a reward
inline constexpr Engine::Range<int32_t> kStackRange{1, kMaxStack};
inline constexpr Engine::Range<int32_t> kItemLevelRange{1, kMaxItemLevel};

// The most gold the party holds.
inline constexpr float kMaxGold = 1e9f;

// A multiplier of a reward (gold or experience): never below 0, so a reward never takes away.
inline constexpr Engine::Range<float> kRewardMultiplierRange{0.0f, 1000.0f};

// Speeds: a battle's gauges fill by a unit's speed over the average speed of all its units, so
// one unit far beyond the rest would leave every other gauge standing still.
inline constexpr float kMaxSpeed = 200.0f;

}  // namespace Orv::Rpg
