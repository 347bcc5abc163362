#pragma once
#include "engine/core/Assets.h"
#include "engine/ui/Graphic.h"
#include "framework/text/LocalizedText.h"

namespace Orv::Rpg {

// A buff or nerf that an ability can put on a unit for a while. Its durations, flags, modifiers
// and slip damage come with the status rules.
class StatusEffect : public Engine::Asset {
 public:
  Common::LocalizedText displayName;
  Common::LocalizedText description;
  Engine::SpriteId icon;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("displayName", displayName);
    v("description", description);
    v("icon", icon);
  }
  ORV_ASSET_FIELDS()
};

// A status that an ability (or, unread, an equipment piece) may inflict, with its chance.
struct StatusEffectChance {
  Engine::AssetRef<StatusEffect> statusEffect;
  float chance = 100.0f;

  template <class V>
  void Fields(V& v) {
    v("statusEffect", statusEffect);
    v("chance", chance);
  }
};

}  // namespace Orv::Rpg
