#pragma once

namespace Orv::Rpg {

// Makes the battle's data assets loadable (the tactics).
void RegisterBattleTypes();

}  // namespace Orv::Rpg
