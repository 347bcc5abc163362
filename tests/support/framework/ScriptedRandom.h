#pragma once
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"

namespace Orv::Testing {

// Stands in for the game's random source while alive: each draw returns the next scripted
// value (an integer draw needs a whole number). A draw past the script or outside the range
// asked for throws, so a test that draws more or other than it expects fails.
class ScriptedRandom final : public Common::RandomSource {
 public:
  ScriptedRandom(std::initializer_list<double> values) : m_values(values) { Common::Tools::SetRandomSource(this); }
  ~ScriptedRandom() override { Common::Tools::SetRandomSource(nullptr); }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  void Push(double value) { m_values.push_back(value); }
  std::size_t Drawn() const { return m_next; }
  std::size_t Remaining() const { return m_values.size() - m_next; }

  int32_t Range(int32_t min, int32_t max) override {
    const double v = Next("integer in [" + std::to_string(min) + ", " + std::to_string(max) + ")");
    if (v != std::floor(v) || v < min || v >= max)
      throw std::logic_error("scripted draw " + std::to_string(v) + " is not an integer in [" + std::to_string(min) +
                             ", " + std::to_string(max) + ")");
    return static_cast<int32_t>(v);
  }
  float Range(float min, float max) override {
    const auto v = static_cast<float>(Next("float"));
    if (v < min || v > max)
      throw std::logic_error("scripted draw " + std::to_string(v) + " is outside [" + std::to_string(min) + ", " +
                             std::to_string(max) + "]");
    return v;
  }
  uint64_t Bits() override { return static_cast<uint64_t>(Next("bits")); }

 private:
  double Next(const std::string& what) {
    if (m_next >= m_values.size()) throw std::logic_error("scripted random ran out at a draw of an " + what);
    return m_values[m_next++];
  }
  std::vector<double> m_values;
  std::size_t m_next = 0;
};

}  // namespace Orv::Testing
