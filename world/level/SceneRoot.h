#pragma once
#include <cstdint>
#include <vector>

#include "battle/arena/BattleArena.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/Services.h"
#include "framework/services/CameraController.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Rpg {

class BattleHandOff;
class DungeonGeneratorRuntime;
class DungeonTroops;

// The parking place of heroes that do not walk in the field: only its position counts.
class WaitArea : public Engine::Component {
 public:
  WaitArea() { DoesNotStep(); }
  // Has no effect.
  void Place(Engine::GameObject&) {}
};

// The root of a level scene, on its object tagged "RootLevel": the floor level, the battle
// arenas, the wait area, the field and battle music and the camera mode. It activates the level
// after its scene has loaded and hands field contacts over to a battle arena (through the
// BattleHandOff beside it, added when missing).
class SceneRoot : public Engine::Component, public ISceneRoot {
 public:
  static constexpr float WAIT_BATTLE = 0.1f;  // seconds from the freeze to the arena's start

  int32_t floorLevel = 1;
  std::vector<Engine::Handle<BattleArena>> battleArenas;  // the first one not in use takes a battle
  Engine::Handle<WaitArea> waitAreaMarker;  // the field the Part calls waitArea (the interface's accessor took the name)
  Engine::AssetRef<Engine::AudioClip> fieldMusic;
  BattleArenaMusic battleArenaMusic;
  Common::TopDownCameraType cameraType = Common::TopDownCameraType::outdoor;

  SceneRoot() { DoesNotStep(); }
  void Awake() override;
  // The level root of the running game while enabled (as ISceneRoot and ILevelRoot).
  void OnEnable() override;
  void OnDisable() override;

  // The floor generator and the enemy troops beside the root, when the level has them.
  DungeonGeneratorRuntime* dungeonGenerator() const;
  DungeonTroops* troops() const;

  // ---- ISceneRoot ----
  int32_t GetFloorLevel() const override { return floorLevel; }
  Engine::Transform* waitArea() const override;
  // Makes the root's scene active, builds the floor and its troops (when the level has a
  // generator), takes the party out of its event, places it, points the camera at the leader,
  // sets the camera mode and plays the field music. Each step is checked or guarded on its own,
  // so whatever fails, the party is placed and the rest still runs; only a floor that could not
  // be built sends the party to the world map instead, since the level has nowhere to place it.
  void ActivateLevel() override;
  // Freezes the active heroes and the enemies, plays the battle sound and WAIT_BATTLE seconds
  // later starts the battle in the first arena not in use. A hand-off while one is waiting, or
  // for a party that already fights here, is refused; with no arena free at the end of the
  // wait the frozen units are released.
  void ActivateBattleArena(PlayerParty& party, const std::vector<Engine::GameObject*>& enemies) override;

  // Marks the unit as in an event and moves its character controller by nothing.
  static void UnitFreeze(Engine::GameObject& unit);

 private:
  BattleHandOff& HandOff();
  template <class F>
  void Step(const char* what, F&& step);

  Engine::Handle<BattleHandOff> m_handOff;
  Common::Services::Registration m_sceneRoot, m_levelRoot;
};

}  // namespace Orv::Rpg
