#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Orv::Rpg {

enum class AreaPointsLocation : int32_t { top = 0, head = 1, body = 2, bottom = 3 };

// A unit's four anchors, where effects, status objects, projectiles, combat texts and health
// bars are placed.
class AreaPoints : public Engine::Component {
 public:
  Engine::Handle<Engine::Transform> top;
  Engine::Handle<Engine::Transform> head;
  Engine::Handle<Engine::Transform> body;
  Engine::Handle<Engine::Transform> bottom;

  AreaPoints() { DoesNotStep(); }

  // The anchor of a location; the body for any value that names none.
  Engine::Transform* GetLocation(AreaPointsLocation location) const {
    switch (location) {
      case AreaPointsLocation::top:
        return top.Get();
      case AreaPointsLocation::head:
        return head.Get();
      case AreaPointsLocation::bottom:
        return bottom.Get();
      default:
        return body.Get();
    }
  }
};

}  // namespace Orv::Rpg
