#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Orv::Rpg {

// A unit's in-battle and in-event flags. Every write raises OnStateChanged, also when the value
// does not change.
class UnitState : public Engine::Component {
 public:
  bool m_InEvent = false;
  bool m_InBattle = false;
  Engine::Event<UnitState> OnStateChanged;
  Engine::Handle<Engine::Animator> animator;

  UnitState() { DoesNotStep(); }
  void Awake() override { animator = GetComponent<Engine::Animator>(); }

  // The unit's own mark, or the running game's global event flag.
  bool inEvent() const;
  void SetInEvent(bool value);
  bool inBattle() const { return m_InBattle; }
  void SetInBattle(bool value);
  void RaiseStateChanged() { OnStateChanged.Invoke(); }
};

}  // namespace Orv::Rpg
