#pragma once
#include "engine/core/World.h"

namespace Orv::Content {

// Registers every enemy template of the main database (`EnemyPrefab`) as an object template of
// the same name, so that floors, troops, summons and next forms instantiate them by name: the
// battler with its picture, a body, a touch volume and a sight sphere, roaming by its profile.
// Names already registered are left alone; call it once the data is loaded.
void RegisterEnemyTemplates(Engine::World& world);

}  // namespace Orv::Content
