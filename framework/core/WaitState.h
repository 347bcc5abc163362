#pragma once
#include "framework/core/FiniteStateAction.h"

namespace Orv::Common {

// Waits `delay` seconds of scaled game time, then finishes with 0. The first decrement happens
// at the first Step after Enter, so the wait stops while the game is paused.
class WaitState : public FiniteStateAction {
 public:
  float delay = 1.0f;
  float tDelay = 0.0f;

  WaitState() : FiniteStateAction("WaitState") {}
  explicit WaitState(float seconds) : FiniteStateAction("WaitState"), delay(seconds) {}
  void Enter() override { tDelay = delay; }
  void Step() override;
};

}  // namespace Orv::Common
