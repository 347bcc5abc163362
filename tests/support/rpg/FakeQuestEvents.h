#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "framework/core/Services.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// Records the milestones the RPG core raises.
class FakeQuestEvents : public Rpg::IQuestEvents {
 public:
  // Provided in the current world for as long as the double lives.
  Common::Services::Registration provided =
      Common::Services::Of(Engine::World::Current()).Provide<Rpg::IQuestEvents>(*this);
  int battlesWon = 0;
  std::vector<std::pair<std::string, int32_t>> kills;
  std::vector<std::pair<const Rpg::Item*, int32_t>> collected;
  std::vector<int32_t> levelUps;
  void TriggerBattleWon() override { ++battlesWon; }
  void TriggerKillQuestEvent(const std::string& enemyId, int32_t quantity) override { kills.emplace_back(enemyId, quantity); }
  void TriggerCollectQuestEvent(const Rpg::Item* item, int32_t quantity) override { collected.emplace_back(item, quantity); }
  void TriggerLevelUp(int32_t level) override { levelUps.push_back(level); }
};

}  // namespace Orv::Testing
