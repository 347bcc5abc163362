/*
 * Hides the icon on waking, then fires the requested animator trigger and enables the image;
 * either component may be missing without stopping the other.
 */
#include "world/field/Emote.h"

#include "engine/core/GameObject.h"

namespace Orv::Rpg {

void Emote::Awake() {
  if (!image) image = GetComponent<Engine::Image>();
  if (!animator) animator = GetComponent<Engine::Animator>();
  if (Engine::Image* icon = image.Get()) icon->SetEnabled(false);
}

void Emote::Show(const char* trigger) {
  if (Engine::Animator* anim = animator.Get()) anim->SetTrigger(trigger);
  if (Engine::Image* icon = image.Get()) icon->SetEnabled(true);
}

}  // namespace Orv::Rpg
