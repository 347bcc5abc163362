#pragma once
#include <string>
#include <vector>

#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// Records notifications and tutorials.
class FakeNotificationBox : public Rpg::INotificationBox {
 public:
  std::vector<std::string> shown;
  void ShowNotification(const std::string& message) override { shown.push_back(message); }
};

}  // namespace Orv::Testing
