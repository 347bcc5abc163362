#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "framework/core/Services.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// Stands in for the active level's root, at `floorLevel`, while enabled.
class FakeLevelRoot : public Engine::Component, public Rpg::ILevelRoot {
 public:
  int32_t floorLevel = 1;
  FakeLevelRoot() { DoesNotStep(); }
  void OnEnable() override { m_provided = Common::Services::Of(world()).Provide<Rpg::ILevelRoot>(*this); }
  void OnDisable() override { m_provided.Reset(); }
  int32_t GetFloorLevel() const override { return floorLevel; }

 private:
  Common::Services::Registration m_provided;
};

}  // namespace Orv::Testing
