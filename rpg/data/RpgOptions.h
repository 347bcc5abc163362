#pragma once
#include <cstdint>

#include "engine/core/Assets.h"
#include "rpg/data/LiveOrDefaults.h"

namespace Orv::Rpg {

// The player options that battles read and the console and saves change.
struct RpgOptionsData {
  int32_t battleCommandTime = 0;  // 0..4; saved with the game
  bool battleAutoTarget = true;   // not saved
  float gameSpeed = 2.0f;         // multiplies every stamina gain and cast-time step; saved

  // 0.25, 0.5, 0.75, 1 for command times 1 to 4; 0 for any other value.
  float GetBattleCommandTimeScale() const;

  template <class V>
  void Fields(V& v) {
    v("battleCommandTime", battleCommandTime);
    v("battleAutoTarget", battleAutoTarget);
    v("gameSpeed", gameSpeed);
  }
};

// The main scene's player options, a scene-wide component.
class RpgOptions : public LiveSettings<RpgOptions>, public RpgOptionsData {
 public:
  RpgOptions() { DoesNotStep(); }
  // The options in force: the live component's (the latest enabled), else the defaults.
  static const RpgOptionsData& Current();
  void Set(const RpgOptionsData& options) { static_cast<RpgOptionsData&>(*this) = options; }
};

// The options' starting values as a data asset (type "RpgOptions").
class RpgOptionsAsset : public Engine::Asset {
 public:
  RpgOptionsData options;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    options.Fields(v);
  }
  ORV_ASSET_FIELDS()
};

// Two fixed log category texts; nothing writes to them.
struct RpgLogTypes {
  static constexpr const char* INVENTORY_ADD = "RPG Inventory Add";
  static constexpr const char* INVENTORY_REMOVE = "RPG Inventory Remove";
};

}  // namespace Orv::Rpg
