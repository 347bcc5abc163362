#pragma once
#include <string>
#include <vector>

#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// Records the tutorials asked for.
class FakeTutorialQueue : public Rpg::ITutorialQueue {
 public:
  std::vector<std::string> queued;
  void RunTutorial(const std::string& key) override { queued.push_back(key); }
};

}  // namespace Orv::Testing
