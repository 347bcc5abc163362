/*
 * Plays a boss's lines as one-shots on its own audio source, with each path ending in Play, which
 * ignores an empty clip or a missing source.
 */
#include "battle/presentation/BossSound.h"

#include "engine/core/GameObject.h"
#include "framework/core/Tools.h"

namespace Orv::Rpg {

void BossSound::Awake() { audioSource = GetComponent<Engine::AudioSource>(); }

void BossSound::Play(const AudioClipRef& clip) {
  if (!clip || !audioSource) return;
  audioSource->spatialBlend = 0.0f;
  audioSource->PlayOneShot(clip.Get());
}

void BossSound::PlayRnd(const AudioClipList& clips) {
  if (!clips.empty()) Play(Common::Tools::Roll(clips));
}

void BossSound::PlayAbility(const AbilityItemAttribute*) { PlayRnd(atk); }

}  // namespace Orv::Rpg
