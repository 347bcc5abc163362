#pragma once
#include "engine/core/World.h"
#include "framework/core/Services.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Testing {

// The running game's global event flag, set by hand.
class FakeGlobalEvent : public Rpg::IGlobalEventFlag {
 public:
  // Provided in the current world for as long as the double lives.
  Common::Services::Registration provided =
      Common::Services::Of(Engine::World::Current()).Provide<Rpg::IGlobalEventFlag>(*this);
  bool flag = false;
  bool InGlobalEvent() const override { return flag; }
};

}  // namespace Orv::Testing
