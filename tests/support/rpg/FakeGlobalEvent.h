#pragma once
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// The running game's global event flag, set by hand.
class FakeGlobalEvent : public Rpg::IGlobalEventFlag {
 public:
  bool flag = false;
  bool InGlobalEvent() const override { return flag; }
};

}  // namespace Orv::Testing
