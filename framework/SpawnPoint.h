#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Orv::Common {

// A named place where the party appears when it enters a level.
class SpawnPoint : public Engine::Component {
 public:
  static constexpr const char* STR_Default = "Default";
  static constexpr const char* STR_End = "End";
  static constexpr const char* kTag = "SpawnPoint";

  std::string spawnName = STR_Default;

  SpawnPoint() { DoesNotStep(); }
  void Awake() override { gameObject().SetTag(kTag); }
};

}  // namespace Orv::Common
