#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/core/Tags.h"

namespace Orv::Common {

// A named place where the party appears when it enters a level.
class SpawnPoint : public Engine::Component {
 public:
  static constexpr const char* STR_Default = "Default";
  static constexpr const char* STR_End = "End";

  std::string spawnName = STR_Default;

  SpawnPoint() { DoesNotStep(); }
  void Awake() override { gameObject().SetTag(Tags::spawnPoint); }
};

}  // namespace Orv::Common
