#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/core/Services.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// Records the tutorials asked for.
class FakeTutorialQueue : public Rpg::ITutorialQueue {
 public:
  // Provided in the current world for as long as the double lives.
  Common::Services::Registration provided =
      Common::Services::Of(Engine::World::Current()).Provide<Rpg::ITutorialQueue>(*this);
  std::vector<std::string> queued;
  void RunTutorial(const std::string& key) override { queued.push_back(key); }
};

}  // namespace Orv::Testing
