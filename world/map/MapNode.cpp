/*
 * Ties the markers on both kinds of world map to the party's map unlocks. The unlocks are looked
 * up afresh on each query, so a marker call goes by their state at that moment. Markers start
 * hidden, are shown if their destination is unlocked, and a reveal also marks the destination as
 * announced.
 */
#include "world/map/MapNode.h"

#include "rpg/RpgController.h"
#include "rpg/PlayerParty.h"
#include "rpg/data/RpgDatabase.h"
#include "world/MapUnlocks.h"

namespace Orv::Rpg {

namespace MapNodeScenes {

MapUnlocks* PartyUnlocks() {
  PlayerParty* party = RpgController::PlayerParty();
  return party ? party->GetComponent<MapUnlocks>() : nullptr;
}

bool IsOpen(const MapNodeScene& scene) {
  const MapUnlocks* unlocks = PartyUnlocks();
  return unlocks && unlocks->IsMapUnlocked(scene.sceneName);
}

bool IsNew(const MapNodeScene& scene) {
  const MapUnlocks* unlocks = PartyUnlocks();
  return unlocks && !unlocks->IsNewMapDone(scene.sceneName) && unlocks->IsNewMap(scene.sceneName);
}

void ClearNew(const MapNodeScene& scene) {
  if (MapUnlocks* unlocks = PartyUnlocks()) unlocks->ClearNewMap(scene.sceneName);
}

}  // namespace MapNodeScenes

namespace {
void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}
}  // namespace

void MapNodeMarker::HideMarker() {
  SetShown(nodeObject, false);
  SetShown(enterEffect, false);
}

void MapNodeMarker::OpenMarker(const MapNodeScene* scene) {
  if (IsOpen(scene)) SetShown(nodeObject, true);
}

void MapNodeMarker::RevealMarker(const MapNodeScene* scene) {
  if (!scene || !MapNodeScenes::IsNew(*scene)) return;
  // Once the destination counts as announced, a later call stops at the test above and the effect
  // is not started again.
  MapNodeScenes::ClearNew(*scene);
  SetShown(nodeObject, true);
  SetShown(enterEffect, true);
}

void MapNodeSimple::Awake() {
  HideMarker();
  SetShown(selectObject, false);
}

void MapNodeSimple::Start() {
  // OpenNode below shows an unlocked marker at once, a new one included, so the delayed call adds
  // only the effect and the announcement.
  Invoke("DelayOpenNode", 1.0f, [this] { DelayOpenNode(); });
  OpenNode();
}

const MapNodeScene* MapNodeSimple::scene() const {
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  const MapNodeScenesDb* nodes = db ? db->mapNodeScenesDb.Get() : nullptr;
  return nodes ? nodes->Find(sceneName) : nullptr;
}

bool MapNodeSimple::Select(const std::string& selected) {
  const bool chosen = selected == sceneName;
  // A node that does not match hides its highlight, so passing one name to every node moves the
  // highlight.
  SetShown(selectObject, chosen);
  return chosen;
}

}  // namespace Orv::Rpg
