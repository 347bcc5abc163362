#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "rpg/data/MapNodeScenesDb.h"

namespace Orv::Rpg {

class MapUnlocks;

// What the party's map unlocks say of one destination. Without a party (or its map unlocks)
// nothing is open or new, and clearing does nothing.
namespace MapNodeScenes {
// The party's map unlocks, a sibling of the running game's party; nullptr without one.
MapUnlocks* PartyUnlocks();
// The destination is among the unlocked maps.
bool IsOpen(const MapNodeScene& scene);
// Unlocked and waiting to be announced, and never announced before.
bool IsNew(const MapNodeScene& scene);
// The destination counts as announced from now on.
void ClearNew(const MapNodeScene& scene);
}  // namespace MapNodeScenes

// Shows and reveals a world-map node's marker by its destination's unlock state; shared by the
// walker's nodes and the menu map's nodes.
class MapNodeMarker {
 public:
  Engine::Handle<Engine::GameObject> nodeObject;   // the node's visible marker
  Engine::Handle<Engine::GameObject> enterEffect;  // the reveal effect

 protected:
  void HideMarker();
  // Shows the marker when the destination is unlocked.
  void OpenMarker(const MapNodeScene* scene);
  // A destination still to announce is announced, and shows its marker and the effect.
  void RevealMarker(const MapNodeScene* scene);
  static bool IsOpen(const MapNodeScene* scene) { return scene && MapNodeScenes::IsOpen(*scene); }
};

// A node of the walker's world map: its destination and the neighbour reached by input in each
// direction (none where the map has no road).
class MapNode : public Engine::Component, public MapNodeMarker {
 public:
  MapNodeScene scene;
  Engine::Handle<MapNode> north, south, east, west;

  MapNode() { DoesNotStep(); }
  void Awake() override { CloseNode(); }

  void OpenNode() { OpenMarker(&scene); }
  void OpenNewNode() { RevealMarker(&scene); }
  void CloseNode() { HideMarker(); }
  // The destination is unlocked.
  bool IsNodeOpen() const { return IsOpen(&scene); }
};

// A node marker of the menu-driven world map: it shows at once when its destination is unlocked
// and plays the reveal a second after the map is shown, for a destination still to announce.
class MapNodeSimple : public Engine::Component, public MapNodeMarker {
 public:
  std::string sceneName;
  Engine::Handle<Engine::GameObject> selectObject;  // shown while the menu highlights the node

  void Awake() override;
  void Start() override;

  // The registry's destination of `sceneName`; nullptr when it lists none (the node stays hidden).
  const MapNodeScene* scene() const;
  void OpenNode() { OpenMarker(scene()); }
  void OpenNewNode() { RevealMarker(scene()); }
  void CloseNode() { HideMarker(); }
  bool IsNodeOpen() const { return IsOpen(scene()); }
  void DelayOpenNode() { OpenNewNode(); }
  // Shows the selection marker exactly when `sceneName` is this node's.
  bool Select(const std::string& selected);
};

}  // namespace Orv::Rpg
