#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// A hero's field controller: `mark` tells whose trail a follow position came from.
class FakeFieldController : public Engine::Component, public Rpg::IPlayerFieldController {
 public:
  bool waits = false;
  float mark = 0.0f;
  int trailsCleared = 0;

  FakeFieldController() { DoesNotStep(); }
  bool stayInWaitArea() const override { return waits; }
  void ClearStoredPos() override { ++trailsCleared; }
  Engine::Vector3 GetPartyPosition(int32_t index) const override {
    return {static_cast<float>(index), 0.0f, mark};
  }
};

}  // namespace Orv::Testing
