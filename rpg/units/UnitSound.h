#pragma once
#include "engine/core/Component.h"

namespace Orv::Rpg {

class AbilityItemAttribute;

// The base of the unit voices: hooks the battle calls, empty here.
class UnitSound : public Engine::Component {
 public:
  UnitSound() { DoesNotStep(); }
  virtual void PlayIntro() {}
  virtual void PlayAbility(const AbilityItemAttribute* ability) { (void)ability; }
  virtual void PlayHit() {}
  virtual void PlayThanks() {}
  virtual void PlayDeath() {}
  virtual void PlayVictory() {}
};

}  // namespace Orv::Rpg
