#include "world/WorldTypes.h"

#include "engine/core/Assets.h"
#include "world/dungeon/DungeonData.h"

namespace Orv::Rpg {

void RegisterWorldTypes() { Engine::AssetDatabase::RegisterType<DungeonData>("DungeonData"); }

}  // namespace Orv::Rpg
