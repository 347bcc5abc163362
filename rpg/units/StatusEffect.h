#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/ui/Graphic.h"
#include "framework/text/LocalizedText.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/StatChange.h"
#include "rpg/units/StatSlot.h"

namespace Orv::Rpg {

enum class StatusEffectCategory : int32_t { nerf = 0, buff = 1 };

enum class StatusEffectType : int32_t { none = 0, ailment = 1, magic = 2, poison = 3, burn = 4, regen = 5 };

// How a status's time passes: by the unit's own actions, by battle time, or not at all.
enum class StatusEffectTick : int32_t { none = 0, unitTurn = 1, defaultTurn = 2 };

// The duration, slip and dispel tuning that a status effect and the status item attribute share.
struct StatusEffectTuning {
  // Actions of the unit for unitTurn statuses, default-tick amounts for defaultTurn ones.
  float minDuration = 4.0f;
  float maxDuration = 4.0f;
  float durationDispellChance = 100.0f;  // percent, rolled on every tick between the bounds
  float baseSlipDmg = 0.0f;
  float atkStatMultSlipDmg = 0.0f;
  float magStatMultSlipDmg = 0.0f;
  bool isHeal = false;  // the slip amount heals
  bool dispellOnAttack = false;
  bool dispellOnMagic = false;
  int32_t priority = 1;  // no rule reads it
  int32_t stackLimit = 1;
  StatusEffectCategory statusEffectCategory = StatusEffectCategory::nerf;
  StatusEffectType statusType = StatusEffectType::magic;
  StatusEffectTick statusTick = StatusEffectTick::unitTurn;

  template <class V>
  void Fields(V& v) {
    v("minDuration", minDuration);
    v("maxDuration", maxDuration);
    v("durationDispellChance", durationDispellChance);
    v("baseSlipDmg", baseSlipDmg);
    v("atkStatMultSlipDmg", atkStatMultSlipDmg);
    v("magStatMultSlipDmg", magStatMultSlipDmg);
    v("isHeal", isHeal);
    v("dispellOnAttack", dispellOnAttack);
    v("dispellOnMagic", dispellOnMagic);
    v("priority", priority);
    v("stackLimit", stackLimit);
    v("statusEffectCategory", statusEffectCategory);
    v("statusType", statusType);
    v("statusTick", statusTick);
  }
};

// A buff or nerf that an ability can put on a unit for a while: its modifiers and ailment flags,
// how long it lasts and how its time passes, its slip damage, and what removes it early.
class StatusEffect : public Engine::Asset, public StatusEffectTuning {
 public:
  Common::LocalizedText displayName;
  Common::LocalizedText description;
  Engine::SpriteId icon;
  Engine::AssetRef<StatusEffect> dispellStatus;  // removed when an ability carrying this one lands
  bool stun = false;
  bool silence = false;
  bool confuse = false;
  bool charm = false;
  bool sleep = false;
  bool guard = false;
  bool autoRaise = false;
  bool firstStrike = false;
  bool counter = false;
  std::vector<StatSlot> statSlots;
  std::string fx;  // the template shown on the unit while the status lasts
  AreaPointsLocation location = AreaPointsLocation::top;

  // A new record: the stat slots at `level`, then 1 for each ailment flag that is set.
  StatChange GetStatChange(int32_t level) const;
  // How many slots of this status a unit may hold; at least 1, so that a full stack always has
  // a slot to renew.
  int32_t GetStackLimit() const;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("displayName", displayName);
    v("description", description);
    v("icon", icon);
    StatusEffectTuning::Fields(v);
    v("dispellStatus", dispellStatus);
    v("stun", stun);
    v("silence", silence);
    v("confuse", confuse);
    v("charm", charm);
    v("sleep", sleep);
    v("guard", guard);
    v("autoRaise", autoRaise);
    v("firstStrike", firstStrike);
    v("counter", counter);
    v("statSlots", statSlots);
    v("fx", fx);
    v("location", location);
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
