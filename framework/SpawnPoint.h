#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/Tags.h"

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
