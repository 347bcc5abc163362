#pragma once

namespace Orv::Rpg {

// Makes the RPG data assets and item attribute kinds loadable by their type names. Runs once
// at start, before data loads; later libraries register their own kinds the same way.
void RegisterRpgTypes();

}  // namespace Orv::Rpg
