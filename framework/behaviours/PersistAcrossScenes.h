#pragma once
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Orv::Common {

// Keeps its object alive across single scene loads.
class PersistAcrossScenes : public Engine::Component {
 public:
  void Start() override { Engine::World::Current().DontDestroyOnLoad(gameObject()); }
};

}  // namespace Orv::Common
