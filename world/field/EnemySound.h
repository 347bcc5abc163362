#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "rpg/units/UnitSound.h"

namespace Orv::Rpg {

// A roaming enemy's voice: the idle and aggro lines placed in the field, and in battle the
// intro, the ability (its aggro line) and the death cry heard flat. A missing clip is silence.
class EnemySound : public UnitSound {
 public:
  Engine::AssetRef<Engine::AudioClip> idle;
  Engine::AssetRef<Engine::AudioClip> intro;
  Engine::AssetRef<Engine::AudioClip> aggro;
  Engine::AssetRef<Engine::AudioClip> dead;
  Engine::Handle<Engine::AudioSource> audioSource;

  void Awake() override { audioSource = GetComponent<Engine::AudioSource>(); }

  void PlayIdle() { Play(idle, 1.0f); }
  void PlayAggro() { Play(aggro, 1.0f); }
  void PlayIntro() override { Play(intro, 0.0f); }
  void PlayAbility(const AbilityItemAttribute*) override { Play(aggro, 0.0f); }
  void PlayDeath() override { Play(dead, 0.0f); }

 private:
  void Play(const Engine::AssetRef<Engine::AudioClip>& clip, float spatialBlend);
};

}  // namespace Orv::Rpg
