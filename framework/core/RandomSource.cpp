/*
 * Turns a 64-bit seed into a repeatable stream of integers and floats. Seed fills the four state
 * words, Bits advances them, and both Range overloads draw through Below, which takes the high
 * half of Bits. Every draw changes the shared state, so the order of calls decides the results.
 */
#include "framework/core/RandomSource.h"

#include <algorithm>

namespace Orv::Common {

namespace {
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SplitMix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Float draws take one of 2^24 + 1 evenly spaced points of [0, 1], ends included.
constexpr uint32_t kUnitSteps = 1u << 24;
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  // `seed` is a by-value copy that SplitMix advances, so the four words differ and cannot all be
  // zero, a state Bits would never leave.
  for (auto& s : m_state) s = SplitMix(seed);
}

uint64_t RandomGenerator::Bits() {
  const uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
  const uint64_t t = m_state[1] << 17;
  m_state[2] ^= m_state[0];
  m_state[3] ^= m_state[1];
  m_state[1] ^= m_state[2];
  m_state[0] ^= m_state[3];
  m_state[2] ^= t;
  m_state[3] = Rotl(m_state[3], 45);
  return result;
}

uint32_t RandomGenerator::Below(uint32_t n) {
  // Multiply-and-reject: the low word below 2^32 mod n marks the draws that would bias the result.
  uint64_t m = (Bits() >> 32) * n;
  if (static_cast<uint32_t>(m) < n) {
    // The threshold is less than n, so the division is needed only here; for n = 100 it is 96.
    const uint32_t threshold = static_cast<uint32_t>(-n) % n;
    while (static_cast<uint32_t>(m) < threshold) m = (Bits() >> 32) * n;
  }
  return static_cast<uint32_t>(m >> 32);
}

int32_t RandomGenerator::Range(int32_t min, int32_t max) {
  // Widened first, because max - min can exceed int32_t.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(min + static_cast<int64_t>(Below(span)));
}

float RandomGenerator::Range(float min, float max) {
  const double u = static_cast<double>(Below(kUnitSteps + 1)) / kUnitSteps;
  const auto v = static_cast<float>(min + (static_cast<double>(max) - min) * u);
  // Rounding to float must not leave the bounds.
  return std::clamp(v, min, max);
}

}  // namespace Orv::Common
