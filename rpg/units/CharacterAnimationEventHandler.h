#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Orv::Rpg {

// Turns the named events of a character's animation clips into callbacks: the moment a blow
// lands or a spell is released, the end of the clip, and the start and end of weapon swings.
// It sits next to the unit's animator; the clips call the six Canim methods by name.
class CharacterAnimationEventHandler : public Engine::Component {
 public:
  Engine::Event<CharacterAnimationEventHandler> OnCast;
  Engine::Event<CharacterAnimationEventHandler> OnFinish;
  Engine::Event<CharacterAnimationEventHandler> OnTrailStart;
  Engine::Event<CharacterAnimationEventHandler> OnTrailEnd;
  Engine::Event<CharacterAnimationEventHandler> OnMSpinStart;
  Engine::Event<CharacterAnimationEventHandler> OnMSpinEnd;

  CharacterAnimationEventHandler() { DoesNotStep(); }
  // Registers the six methods under their names for the animator's events.
  void Awake() override;

  void CanimCast() { Raise(OnCast); }
  void CanimFinish() { Raise(OnFinish); }
  void CanimTrailStart() { Raise(OnTrailStart); }
  void CanimTrailEnd() { Raise(OnTrailEnd); }
  void CanimMSpinStart() { Raise(OnMSpinStart); }
  void CanimMSpinEnd() { Raise(OnMSpinEnd); }

 private:
  static void Raise(Engine::Event<CharacterAnimationEventHandler>& event) {
    if (event.HasListeners()) event.Invoke();
  }
};

}  // namespace Orv::Rpg
