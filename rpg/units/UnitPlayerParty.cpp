/*
 * Passes a hero's party questions on to its PlayerParty; without a party the position is the
 * origin and the inventory null.
 */
#include "rpg/units/UnitPlayerParty.h"

#include "rpg/PlayerParty.h"

namespace Orv::Rpg {

Engine::Vector3 UnitPlayerParty::GetPartyPosition() const {
  PlayerParty* party = playerParty.Get();
  return party ? party->GetPartyPosition(&gameObject()) : Engine::Vector3(0.0f);
}

Inventory* UnitPlayerParty::inventory() const {
  PlayerParty* party = playerParty.Get();
  return party ? party->partyInventory.Get() : nullptr;
}

}  // namespace Orv::Rpg
