/*
 * Sets the shared source's spatial blend, then plays the clip once; without a clip or source it
 * does nothing.
 */
#include "world/field/EnemySound.h"

namespace Orv::Rpg {

void EnemySound::Play(const Engine::AssetRef<Engine::AudioClip>& clip, float spatialBlend) {
  Engine::AudioSource* source = audioSource.Get();
  if (!clip || !source) return;
  source->spatialBlend = spatialBlend;
  source->PlayOneShot(clip.Get());
}

}  // namespace Orv::Rpg
