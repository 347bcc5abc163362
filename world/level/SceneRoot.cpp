/*
 * Offers a level's root as a service while it is enabled, brings the level up and passes battles
 * on to the hand-off component on the same object. Activation runs in a fixed order because later
 * steps use earlier results: the troops need the floor's rooms, and the camera needs the party's
 * leader. A step that throws is logged and the next one still runs, except that a floor that was
 * not built ends the activation.
 */
#include "world/level/SceneRoot.h"

#include <exception>
#include <string>

#include "battle/arena/BattleHandOff.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/services/AudioManager.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/level/FieldLeader.h"
#include "world/level/SceneChangerTrigger.h"

namespace Orv::Rpg {

using Engine::GameObject;

// Both classes declare this wait; the build stops if only one of them is changed.
static_assert(SceneRoot::WAIT_BATTLE == BattleHandOff::WAIT_BATTLE);

// Called for its side effect: the hand-off component exists before the first battle needs it.
void SceneRoot::Awake() { HandOff(); }

void SceneRoot::OnEnable() {
  // The registrations are kept as members because OnDisable withdraws the root by resetting them.
  Common::Services& services = Common::Services::Of(world());
  m_sceneRoot = services.Provide<ISceneRoot>(*this);
  m_levelRoot = services.Provide<ILevelRoot>(*this);
}

void SceneRoot::OnDisable() {
  m_sceneRoot.Reset();
  m_levelRoot.Reset();
}

// Tries the cached handle, then a component already on the object, and adds one only as a last
// resort.
BattleHandOff& SceneRoot::HandOff() {
  if (!m_handOff) m_handOff = GetComponent<BattleHandOff>();
  if (!m_handOff) m_handOff = &gameObject().AddComponent<BattleHandOff>();
  return *m_handOff;
}

DungeonGeneratorRuntime* SceneRoot::dungeonGenerator() const { return GetComponent<DungeonGeneratorRuntime>(); }
DungeonTroops* SceneRoot::troops() const { return GetComponent<DungeonTroops>(); }

Engine::Transform* SceneRoot::waitArea() const { return waitAreaMarker ? &waitAreaMarker->transform() : nullptr; }

template <class F>
void SceneRoot::Step(const char* what, F&& step) {
  // Whatever the step throws ends here and is logged under the step's name, so the caller goes on.
  // A type not derived from std::exception is caught too, but without its message.
  try {
    step();
  } catch (const std::exception& e) {
    Engine::Log::Error("SceneRoot on '" + gameObject().name() + "': " + what + " failed: " + e.what());
  } catch (...) {
    Engine::Log::Error("SceneRoot on '" + gameObject().name() + "': " + what + " failed");
  }
}

void SceneRoot::ActivateLevel() {
  // One step's failure must not leave the party unplaced or the camera unset: each runs on its
  // own, and what a step needs is checked before it runs.
  Step("making its scene the active one", [this] { world().SetActiveScene(&gameObject().scene()); });

  if (DungeonGeneratorRuntime* floor = dungeonGenerator()) {
    // Starts as false because an exception in Generate skips the assignment; throwing and
    // returning false then lead to the same way out.
    bool built = false;
    Step("building the floor", [&] { built = floor->Generate(); });
    if (!built) {
      // Placing the party on a floor that is not there would switch every hero off.
      Engine::Log::Error("SceneRoot on '" + gameObject().name() +
                         "': the floor could not be built; the party goes to the world map");
      if (RpgController* game = RpgController::Instance())
        Step("leaving for the world map", [game] { game->ChangeGenericScene(SceneMapChangerTrigger::MapScene, true); });
      return;
    }
    if (DungeonTroops* enemyTroops = troops())
      Step("placing the enemy troops", [&] { enemyTroops->Generate(floor->GetRooms()); });
  }

  PlayerParty* party = RpgController::PlayerParty();
  if (party) {
    // Heroes in an event stay idle, so the event is ended before they are placed. As two separate
    // steps, a failure here does not keep the party from being placed.
    Step("taking the party out of its event", [party] { party->SetPartyEvent(false); });
    Step("placing the party", [party] { party->Spawn(); });
  } else {
    Engine::Log::Error("SceneRoot on '" + gameObject().name() + "': no running party to place");
  }

  if (Common::CameraController* rig = FieldLeader::CameraController()) {
    // Read after the placing, so the camera gets the leader as it stands then. Without a party the
    // target is set to null and the camera mode is still applied.
    GameObject* leader = party ? party->GetLeader() : nullptr;
    Step("pointing the camera at the leader", [&] { rig->SetTarget(leader ? &leader->transform() : nullptr); });
    Step("setting the camera mode", [&] { rig->SetCameraType(cameraType, false); });
  } else {
    Engine::Log::Warning("SceneRoot on '" + gameObject().name() + "': no camera rig on an object tagged \"MainVirtualCam\"");
  }

  if (auto* audio = Common::AudioManager::Instance())
    Step("playing the field music", [&] { audio->PlayFieldMusic(fieldMusic.Get()); });
}

void SceneRoot::ActivateBattleArena(PlayerParty& party, const std::vector<GameObject*>& enemies) {
  HandOff().ActivateBattleArena(party, enemies, battleArenas, battleArenaMusic);
}

void SceneRoot::UnitFreeze(GameObject& unit) { BattleHandOff::UnitFreeze(unit); }

}  // namespace Orv::Rpg
