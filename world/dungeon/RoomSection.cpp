/*
 * Ties a room's trigger volume to the party's map record and to enemy placement. Start reads the
 * visited flag from MapUnlocks and SetVisited writes it there when the player enters; both use the
 * scene name and the cell's coordinates as the key, and both then raise OnVisitedChanged. Enemies
 * that enter get their minimap markers linked to this room.
 */
#include "world/dungeon/RoomSection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "world/MapUnlocks.h"
#include "world/dungeon/DungeonCell.h"
#include "world/map/Minimap.h"

namespace Orv::Rpg {

using Common::Tags;
using Common::Tools;

Engine::BoxCollider* RoomSection::col() {
  // An empty handle is looked up again at the next call, so a failed lookup is not final.
  if (!m_col) m_col = GetComponent<Engine::BoxCollider>();
  return m_col.Get();
}

const std::string& RoomSection::SceneName() const { return gameObject().scene().name(); }

MapUnlocks* RoomSection::PartyMapUnlocks() {
  Rpg::PlayerParty* party = RpgController::PlayerParty();
  return party ? party->GetComponent<MapUnlocks>() : nullptr;
}

void RoomSection::Start() {
  if (cell) {
    const MapUnlocks* unlocks = PartyMapUnlocks();
    visited = unlocks && unlocks->GetDunUnlock(SceneName(), cell->x, cell->y);
  }
  // Raised even when the value is false or the room has no cell, so listeners get a starting
  // state.
  OnVisitedChanged.Invoke(visited);
}

void RoomSection::SetVisited() {
  if (cell)
    if (MapUnlocks* unlocks = PartyMapUnlocks()) unlocks->UnlockDungeonRoom(SceneName(), cell->x, cell->y);
  visited = true;
  OnVisitedChanged.Invoke(true);
}

void RoomSection::OnTriggerEnter(Engine::Collider& other) {
  Engine::GameObject& entering = other.gameObject();
  if (entering.CompareTag(Tags::player)) {
    SetVisited();
  } else if (entering.CompareTag(Tags::enemy)) {
    for (Engine::Transform* child : entering.transform().Children()) {
      if (!child->gameObject().CompareTag(Tags::minimapItem)) continue;
      if (auto* marker = child->gameObject().GetComponent<MinimapItem>()) marker->SetRoomSection(*this);
    }
  }
}

std::string RoomSection::RoomKey() const {
  // The underscore keeps cells apart: (1, 23) and (12, 3) give "1_23" and "12_3".
  return cell ? std::to_string(cell->x) + "_" + std::to_string(cell->y) : name();
}

Engine::Vector3 RoomSection::SpawnPosition(Engine::Vector3 roomPosition, float u, float v) {
  // Subtracting 0.5 centres the draw: 0 gives -2, 0.5 gives 0 and 1 gives +2 on each axis.
  return roomPosition + Engine::Vector3((u - 0.5f) * 4.0f, 0.0f, (v - 0.5f) * 4.0f);
}

Engine::GameObject* RoomSection::SpawnEnemy(const std::string& enemyTemplate) {
  // Drawn in separate statements because C++ does not fix the order in which arguments are
  // evaluated; u is thus the first draw.
  const float u = Tools::Random(0.0f, 1.0f);
  const float v = Tools::Random(0.0f, 1.0f);
  return world().Instantiate(enemyTemplate, SpawnPosition(transform().position(), u, v), Engine::Math::Identity());
}

}  // namespace Orv::Rpg
