#pragma once

namespace Orv::Rpg {

class CharacterAnimationEventHandler;

// What the equipment asks of a weapon model in the hand: follow the wielder's animation relay
// (trails and spins), and let go of it before the model is destroyed. The battle library's
// weapon animator implements it; a model without one has no trail.
class IWeaponAnimator {
 public:
  virtual ~IWeaponAnimator() = default;
  virtual void SetAnim(CharacterAnimationEventHandler* anim) = 0;
  virtual void ClearAnim() = 0;
};

}  // namespace Orv::Rpg
