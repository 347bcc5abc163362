#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "rpg/data/LiveOrDefaults.h"
#include "rpg/units/DB_EnemyRanks.h"

namespace Orv::Engine {
class GameObject;
}

namespace Orv::Rpg {

// The shared default assets: list-row templates, effect templates (by template name) and clips.
struct RpgDefaultAssets {
  std::string buttonGenericTemplate;  // no rule reads it
  std::string buttonAbilityTemplate;
  std::string buttonItemTemplate;
  std::string nonInteractableItemTemplate;  // no rule reads it
  std::string buttonTargetTemplate;
  Engine::AssetRef<Engine::AudioClip> battleSoundEffect;
  std::string introEffect;
  std::string outroEffect;
  std::string bossIntroEffect;
  std::string stunEffect;  // no rule reads it
  std::string loot;        // no rule reads it
  std::string pickItemEffect;
  Engine::AssetRef<Engine::AudioClip> lootSoundEffect;  // no rule reads it
  Engine::AssetRef<Engine::AudioClip> healSoundEffect;
  Engine::AssetRef<Engine::AudioClip> shopBuy;
  Engine::AssetRef<Engine::AudioClip> shopSell;
  Engine::AssetRef<Engine::AudioClip> equip;

  // A copy of the effect at `position`, unrotated; nullptr when the effect is not set.
  Engine::GameObject* SpawnIntro(Engine::Vector3 position) const;
  Engine::GameObject* SpawnBossIntro(Engine::Vector3 position) const;
  Engine::GameObject* SpawnOutro(Engine::Vector3 position) const;

  template <class V>
  void Fields(V& v) {
    v("buttonGenericTemplate", buttonGenericTemplate);
    v("buttonAbilityTemplate", buttonAbilityTemplate);
    v("buttonItemTemplate", buttonItemTemplate);
    v("nonInteractableItemTemplate", nonInteractableItemTemplate);
    v("buttonTargetTemplate", buttonTargetTemplate);
    v("battleSoundEffect", battleSoundEffect);
    v("introEffect", introEffect);
    v("outroEffect", outroEffect);
    v("bossIntroEffect", bossIntroEffect);
    v("stunEffect", stunEffect);
    v("loot", loot);
    v("pickItemEffect", pickItemEffect);
    v("lootSoundEffect", lootSoundEffect);
    v("healSoundEffect", healSoundEffect);
    v("shopBuy", shopBuy);
    v("shopSell", shopSell);
    v("equip", equip);
  }
};

// The global tuning values. Percent values are whole percents.
struct RpgValuesData {
  RpgDefaultAssets defaultAssets;
  DB_EnemyRanks dB_EnemyRanks;
  std::string titleScene = "Title";
  std::string startScene = "Intro";
  std::string defaultSpawn = "DefaultSpawn";
  float gravity = 20.0f;
  float partyIntroChance = 50.0f;
  float partyVictoryChance = 50.0f;
  float sellPrice = 50.0f;  // no rule reads it
  float luckCrit = 0.5f;
  float critDmg = 200.0f;
  float tickInterval = 0.02f;
  float staMax = 1.0f;
  float staMin = -2.0f;
  float staStart = 0.5f;  // no rule reads it
  float defaultStaRegen = 0.5f;
  float fleeRate = 70.0f;
  float fleeLuckMult = 2.5f;
  float deathExpPenalty = 0.0f;
  float luckDroprate = 0.25f;
  float luckStealrate = 1.0f;  // no rule reads it
  float statusTicksPerTurn = 2.0f;

  // The shortest battle step. A frame may hold a third of a second and the stamina clock runs
  // its steps one by one, so a much finer step stalls the frame; below about 1e-8 s a step no
  // longer lowers the clock at all and the frame never ends.
  static constexpr float kMinTickInterval = 0.001f;
  static bool IsUsableTickInterval(float interval) { return std::isfinite(interval) && interval >= kMinTickInterval; }

  // The battle clocks divide by or step in tickInterval, staMax and statusTicksPerTurn: a value
  // that is not a positive number (or a step finer than the shortest) is reported and the
  // default put back.
  void ValidateClocks(std::vector<std::string>& errors);

  template <class V>
  void Fields(V& v) {
    v("defaultAssets", defaultAssets);
    v("dB_EnemyRanks", dB_EnemyRanks);
    v("titleScene", titleScene);
    v("startScene", startScene);
    v("defaultSpawn", defaultSpawn);
    v("gravity", gravity);
    v("partyIntroChance", partyIntroChance);
    v("partyVictoryChance", partyVictoryChance);
    v("sellPrice", sellPrice);
    v("luckCrit", luckCrit);
    v("critDmg", critDmg);
    v("tickInterval", tickInterval);
    v("staMax", staMax);
    v("staMin", staMin);
    v("staStart", staStart);
    v("defaultStaRegen", defaultStaRegen);
    v("fleeRate", fleeRate);
    v("fleeLuckMult", fleeLuckMult);
    v("deathExpPenalty", deathExpPenalty);
    v("luckDroprate", luckDroprate);
    v("luckStealrate", luckStealrate);
    v("statusTicksPerTurn", statusTicksPerTurn);
  }
};

// The main scene's tuning values, a scene-wide component.
class RpgValues : public LiveSettings<RpgValues>, public RpgValuesData {
 public:
  RpgValues() { DoesNotStep(); }
  // The values in force: the live component's (the latest enabled), else the defaults.
  static const RpgValuesData& Current();
  void Set(const RpgValuesData& values) { static_cast<RpgValuesData&>(*this) = values; }
};

// The tuning values as a data asset (type "RpgValues"), which the main scene installs.
class RpgValuesAsset : public Engine::Asset {
 public:
  RpgValuesData values;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    values.Fields(v);
  }
  // The rank and threshold tables are checked as they load.
  void AfterRead(std::vector<std::string>& problems) override;
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Rpg
