#pragma once
#include <cstdint>

namespace Orv::Common {

// Where the game's random draws come from. Tools uses one process-wide source; tests put a
// scripted one in its place so that a draw can be pinned ("the roll succeeds on 30").
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // An integer in [min, max); callers pass min < max.
  virtual int32_t Range(int32_t min, int32_t max) = 0;
  // A float in [min, max], both bounds included; callers pass min <= max.
  virtual float Range(float min, float max) = 0;
  // 64 uniformly random bits.
  virtual uint64_t Bits() = 0;
};

// A small portable generator (xoshiro256**, seeded through splitmix64), so that a seed gives the
// same sequence with every compiler and standard library.
class RandomGenerator final : public RandomSource {
 public:
  explicit RandomGenerator(uint64_t seed) { Seed(seed); }
  void Seed(uint64_t seed);

  int32_t Range(int32_t min, int32_t max) override;
  float Range(float min, float max) override;
  uint64_t Bits() override;
  // Uniform in [0, n) without modulo bias; n > 0.
  uint32_t Below(uint32_t n);

 private:
  uint64_t m_state[4] = {};
};

}  // namespace Orv::Common
