#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/core/Services.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// Records notifications and tutorials.
class FakeNotificationBox : public Rpg::INotificationBox {
 public:
  // Provided in the current world for as long as the double lives.
  Common::Services::Registration provided =
      Common::Services::Of(Engine::World::Current()).Provide<Rpg::INotificationBox>(*this);
  std::vector<std::string> shown;
  void ShowNotification(const std::string& message) override { shown.push_back(message); }
};

}  // namespace Orv::Testing
