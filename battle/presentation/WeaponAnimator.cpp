/*
 * Switches a weapon's trail and spin on and off as the wielder's animation events arrive. SetAnim
 * connects the four handlers and ClearAnim disconnects them, so a weapon reacts to one relay at a
 * time.
 */
#include "battle/presentation/WeaponAnimator.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Orv::Rpg {

void WeaponAnimator::Start() {
  autoRotate = GetComponent<Common::AutoRotate>();
  if (autoRotate) autoRotate->SetEnabled(false);
}

void WeaponAnimator::SetAnim(CharacterAnimationEventHandler* nanim) {
  // Disconnecting comes before the null test, so passing nullptr also stops the weapon from
  // listening.
  ClearAnim();
  anim = nanim;
  if (!nanim) return;
  m_trailStart = nanim->OnTrailStart.Add([this] { TrailStart(); });
  m_trailEnd = nanim->OnTrailEnd.Add([this] { TrailEnd(); });
  m_spinStart = nanim->OnMSpinStart.Add([this] { SpinStart(); });
  m_spinEnd = nanim->OnMSpinEnd.Add([this] { SpinEnd(); });
}

void WeaponAnimator::ClearAnim() {
  m_trailStart.Disconnect();
  m_trailEnd.Disconnect();
  m_spinStart.Disconnect();
  m_spinEnd.Disconnect();
}

void WeaponAnimator::SetTrail(bool active) {
  if (Engine::GameObject* trail = weaponTrail.Get()) trail->SetActive(active);
}

void WeaponAnimator::SpinStart() {
  SetTrail(true);
  if (autoRotate) autoRotate->SetEnabled(true);
}

void WeaponAnimator::SpinEnd() {
  SetTrail(false);
  if (autoRotate) autoRotate->SetEnabled(false);
  // The spin stops at an arbitrary angle, so the weapon is turned back to its rest pose in the
  // hand.
  transform().SetLocalRotation(Engine::Math::Identity());
}

}  // namespace Orv::Rpg
