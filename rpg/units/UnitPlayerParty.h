#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Rpg {

class PlayerParty;
class Inventory;

// A hero's link to its party, set by the party when it spawns its heroes. The bodies live with
// the party.
class UnitPlayerParty : public Engine::Component {
 public:
  Engine::Handle<PlayerParty> playerParty;

  UnitPlayerParty() { DoesNotStep(); }
  // Where this hero follows toward in the field.
  Engine::Vector3 GetPartyPosition() const;
  // The party's inventory.
  Inventory* inventory() const;
};

}  // namespace Orv::Rpg
