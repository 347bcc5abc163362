#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// Stands in for the level root and the floor's troop lists on a "RootLevel" object.
class FakeLevelRoot : public Engine::Component, public Rpg::ILevelRoot, public Rpg::IBossRegistry {
 public:
  int32_t floorLevel = 1;
  std::vector<Engine::Handle<Engine::GameObject>> bosses;
  int32_t GetFloorLevel() const override { return floorLevel; }
  void AddBoss(Engine::GameObject& boss) override { bosses.emplace_back(boss); }
};

}  // namespace Orv::Testing
