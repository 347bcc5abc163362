/*
 * Looks the troops up afresh on each call and keeps no pointer, so a change of world needs no
 * reset here.
 */
#include "world/events/EventServices.h"

#include "engine/core/World.h"
#include "framework/core/Tags.h"

namespace Orv::Rpg {

IFloorTroops* IFloorTroops::OfLevel() {
  if (!Engine::World::HasCurrent()) return nullptr;
  Engine::GameObject* root = Engine::World::Current().FindWithTag(Common::Tags::rootLevel);
  return root ? root->GetComponent<IFloorTroops>() : nullptr;
}

}  // namespace Orv::Rpg
