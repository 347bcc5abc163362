#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Orv::Rpg {

// An arrow that floats `offsetdis` from the party's leader on the ground line towards this
// marker, pointing at it, while the arrow object is active. Without a leader, or with the
// leader standing on the marker, the arrow keeps its place for that frame.
class QuestMarker : public Engine::Component {
 public:
  float offsetdis = 30.0f;
  Engine::Handle<Engine::GameObject> tracker;

  void Update() override;

  // Where the arrow goes and the way it faces, both on the ground; nothing when the two
  // positions meet on the ground.
  struct Placement {
    Engine::Vector3 position;
    Engine::Vector3 direction;
  };
  static std::optional<Placement> Place(Engine::Vector3 leader, Engine::Vector3 marker, float offset);
};

}  // namespace Orv::Rpg
