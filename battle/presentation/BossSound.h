#pragma once
#include "battle/presentation/PlayerSound.h"

namespace Orv::Rpg {

// A boss's voice: an intro, attack and hit lines and a death cry, always heard at full level
// wherever the camera is. Thanks and victory stay silent.
class BossSound : public UnitSound {
 public:
  AudioClipRef intro;
  AudioClipList atk, hit;
  AudioClipRef dead;
  Engine::Handle<Engine::AudioSource> audioSource;

  void Awake() override;

  void PlayIntro() override { Play(intro); }
  void PlayAbility(const AbilityItemAttribute* ability) override;
  void PlayHit() override { PlayRnd(hit); }
  void PlayDeath() override { Play(dead); }

  // Nothing for an empty list, else a random clip of it.
  void PlayRnd(const AudioClipList& clips);

 private:
  void Play(const AudioClipRef& clip);
};

}  // namespace Orv::Rpg
