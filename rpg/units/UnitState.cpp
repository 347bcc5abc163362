/*
 * Stores a unit's marks before raising the change event, so listeners read the new value.
 */
#include "rpg/units/UnitState.h"

#include "rpg/services/RpgServices.h"

namespace Orv::Rpg {

// A change of the global flag alone raises no event here.
bool UnitState::inEvent() const { return m_InEvent || RpgServices::InGlobalEvent(); }

void UnitState::SetInEvent(bool value) {
  m_InEvent = value;
  RaiseStateChanged();
}

void UnitState::SetInBattle(bool value) {
  m_InBattle = value;
  RaiseStateChanged();
}

}  // namespace Orv::Rpg
