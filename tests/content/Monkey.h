#pragma once
#include <cmath>
#include <cstdint>

#include "engine/input/Input.h"
#include "framework/core/RandomSource.h"
#include "framework/input/OrvInput.h"

namespace Orv::Testing {

// A player mashing the pad at random, but only as a pad can: a press of one button, or the stick
// held one way for a while, then a short pause. Mostly confirm, cancel and the stick, then the
// menu buttons; never the debug console. It draws from a generator of its own, so that the game's
// random source stays the game's.
class Monkey {
 public:
  Monkey(Engine::ScriptedInput& input, uint64_t seed) : m_input(input), m_random(seed) {}

  // Before every frame.
  void Frame() {
    if (m_holding > 0 && --m_holding == 0) Stick(0.0f, 0.0f);
    if (m_wait > 0) {
      --m_wait;
      return;
    }
    using A = Common::OrvInputAction;
    struct Gesture {
      int weight;
      int action;  // -1: the stick
    };
    static constexpr Gesture kGestures[] = {
        {30, A::UISUBMIT}, {14, A::UICANCEL},     {30, -1},           {5, A::UIVERTICAL},    {3, A::UIHORIZONTAL},
        {4, A::MAIN_MENU}, {4, A::PARTY_MENU},    {2, A::UITABLEFT},  {2, A::UITABRIGHT},    {4, A::INTERACT},
        {1, A::MAP},       {1, A::ABILITY_MENU},  {1, A::ITEM_MENU},  {1, A::UIALT},
    };
    int total = 0;
    for (const auto& g : kGestures) total += g.weight;
    int pick = static_cast<int>(m_random.Below(static_cast<uint32_t>(total)));
    const Gesture* chosen = &kGestures[0];
    for (const auto& g : kGestures) {
      if (pick < g.weight) {
        chosen = &g;
        break;
      }
      pick -= g.weight;
    }
    if (chosen->action < 0) {
      const float angle = m_random.Range(0.0f, 6.2831853f);
      Stick(std::cos(angle), std::sin(angle));
      m_holding = 8 + static_cast<int>(m_random.Below(180));
    } else if (chosen->action == A::UIVERTICAL || chosen->action == A::UIHORIZONTAL) {
      // The interface's axes read as a step of the pad's cross.
      m_input.SetAxis(chosen->action, m_random.Below(2) ? 1.0f : -1.0f);
      m_release = chosen->action;
    } else {
      m_input.Press(chosen->action);
    }
    m_wait = 2 + static_cast<int>(m_random.Below(24));
  }

  // Lets go of the interface axis a frame after its step.
  void AfterFrame() {
    if (m_release >= 0) m_input.SetAxis(m_release, 0.0f);
    m_release = -1;
  }

 private:
  void Stick(float h, float v) {
    m_input.SetAxis(Common::OrvInputAction::HORIZONTAL, h);
    m_input.SetAxis(Common::OrvInputAction::VERTICAL, v);
  }
  Engine::ScriptedInput& m_input;
  Common::RandomGenerator m_random;
  int m_wait = 0;
  int m_holding = 0;
  int m_release = -1;
};

}  // namespace Orv::Testing
