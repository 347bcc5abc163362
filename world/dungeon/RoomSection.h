#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Orv::Engine {
class BoxCollider;
class GameObject;
}  // namespace Orv::Engine

namespace Orv::Rpg {

class DungeonCell;
class MapUnlocks;
class RoomSection;

// The trigger volume over one room piece of a dungeon floor (on the piece's root, with a box
// trigger collider). It knows the room's maze cell, records the room as visited in the party's map
// unlocks when the leader walks in (so a floor remembers its visited rooms between visits), hands
// enemy markers that enter to this room, and places the troop enemies spawned in it.
class RoomSection : public Engine::Component {
 public:
  // Set by the piece generator; none on a room placed by hand, which still turns visited on
  // entry but records nothing.
  std::shared_ptr<DungeonCell> cell;
  bool visited = false;
  // Raised with the new `visited` at the first frame and on every entry of the leader.
  Engine::Event<RoomSection, bool> OnVisitedChanged;

  // The room's trigger volume, the box collider on the same object (looked up on first use).
  Engine::BoxCollider* col();

  // The room starts visited when the party's record holds its cell for this floor.
  void Start() override;
  // "Player": records the room and raises OnVisitedChanged(true), every time. "Enemy": every
  // direct child tagged "MinimapItem" gets this room. Anything else: nothing.
  void OnTriggerEnter(Engine::Collider& other) override;

  // A live copy of the enemy template at a random point of the 4 x 4 square around the room's
  // centre, at the room's height, unrotated, in the active scene; nullptr (logged) when the
  // template cannot be made.
  Engine::GameObject* SpawnEnemy(const std::string& enemyTemplate);

  // "x_y" of the cell ("3_4"), alike on every build of the floor; the object's name for a room
  // placed by hand.
  std::string RoomKey() const;

  // Where a spawn lands for the draws u and v in [0, 1].
  static Engine::Vector3 SpawnPosition(Engine::Vector3 roomPosition, float u, float v);

 private:
  // The name of the floor scene that holds the room: the key of its visited rooms.
  const std::string& SceneName() const;
  static MapUnlocks* PartyMapUnlocks();
  void SetVisited();

  Engine::Handle<Engine::BoxCollider> m_col;
};

}  // namespace Orv::Rpg
