#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "framework/behaviours/AutoRotate.h"
#include "rpg/units/CharacterAnimationEventHandler.h"
#include "rpg/units/IWeaponAnimator.h"

namespace Orv::Rpg {

// On a weapon model in the wielder's hand: shows the trail while the wielder's swing says so,
// and spins the weapon through its AutoRotate during a spin.
class WeaponAnimator : public Engine::Component, public IWeaponAnimator {
 public:
  Engine::Handle<Engine::GameObject> weaponTrail;  // the trail effect, active while a swing runs
  Engine::Handle<Common::AutoRotate> autoRotate;
  Engine::Handle<CharacterAnimationEventHandler> anim;  // the wielder's relay

  // A fresh weapon does not spin.
  void Start() override;

  // Follows `nanim` (after letting go of the relay it followed).
  void SetAnim(CharacterAnimationEventHandler* nanim) override;
  // Stops listening; `anim` keeps naming the relay.
  void ClearAnim() override;

  void TrailStart() { SetTrail(true); }
  void TrailEnd() { SetTrail(false); }
  void SpinStart();
  void SpinEnd();

 private:
  void SetTrail(bool active);
  Engine::Connection m_trailStart, m_trailEnd, m_spinStart, m_spinEnd;
};

}  // namespace Orv::Rpg
