#pragma once
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "rpg/units/UnitSound.h"

namespace Orv::Rpg {

using AudioClipRef = Engine::AssetRef<Engine::AudioClip>;
using AudioClipList = std::vector<AudioClipRef>;

// A hero's voice: one-shots on the hero's own audio source, a line per battle moment and a
// line per kind of ability (elemental spells by their element).
class PlayerSound : public UnitSound {
 public:
  AudioClipList attack, hit, offense, defense, heal, thanks, intro, victory, death;
  AudioClipRef fire, ice, lightning, earth;
  AudioClipRef victoryRare;
  float victoryRareChance = 1.0f;  // a chance roll in whole percents
  Engine::Handle<Engine::AudioSource> audioSource;

  // Takes the sibling audio source and reports the lines every hero is expected to fill.
  void Awake() override;

  void PlayIntro() override;
  void PlayAbility(const AbilityItemAttribute* ability) override;
  void PlayHit() override;
  void PlayThanks() override;
  void PlayDeath() override;
  void PlayVictory() override;

 private:
  void Play(const AudioClipRef& clip);
  // A random clip of the list; an empty list stays silent.
  void PlayRnd(const AudioClipList& clips);
};

}  // namespace Orv::Rpg
