#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "framework/core/Services.h"
#include "framework/core/Singleton.h"
#include "rpg/PlayerParty.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitState.h"

namespace Orv::Rpg {

// The running game's controller, one per main scene: the way to the party, the game-mode flags
// derived every frame, the pause while the main or party menu is open, the play-time clock, and
// the scene changes behind a fade. It is the global event flag every UnitState reads.
class RpgController : public Common::Singleton<RpgController>, public IGlobalEventFlag {
 public:
  // Game seconds between the fade-out and the scene switch or the restart.
  static constexpr float SCENE_TRANSITION_WAIT = 1.0f;

  Engine::Handle<Rpg::PlayerParty> playerParty;  // set in the scene
  bool inGlobalEvent = false;  // a scripted event, tutorial, door, load or restart is running
  bool inEvent = false;        // derived: the leader is in an event
  bool inField = false;        // derived: free field play
  bool inBattle = false;       // derived: the leader is in a battle
  bool inMainMenu = false;     // set by the main menu
  bool inPartyMenu = false;    // set by the party menu hub
  bool inBattleMenu = false;   // nothing sets it; it keeps its scene value
  bool inAnyMenu = false;      // derived

  // The running game's party; nullptr without a controller.
  static Rpg::PlayerParty* PlayerParty();

  // Moves the party to `sceneName` at `spawnName`, recording the scene as the current dungeon.
  // A request while another is pending retargets it: the latest target wins and one load runs.
  void ChangeScene(const std::string& sceneName, const std::string& spawnName);
  // The same, keeping the spawn name and the current dungeon; fades out only when `fade`.
  void ChangeGenericScene(const std::string& sceneName, bool fade);
  // Enters the party's stored scene at its stored spawn point.
  void StartGame();
  // Back to the title through a reload of the main scene.
  void RestartGame();
  // Activates the freshly loaded level and fades in.
  void SceneSpawn();
  // The place name shown for a scene; empty for a scene it does not know.
  static std::string SceneNameToDungeonName(const std::string& sceneName);

  bool InGlobalEvent() const override { return inGlobalEvent; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  // Where a scene change stands: asked for (fading out), switching (level loading), or a restart
  // waiting for the main scene to reload.
  enum class Road { Idle, Requested, Switching, Restarting };
  // Where the party was before a change began, to return to when the new scene fails to load.
  struct Place {
    std::string sceneName;
    std::string spawnName;
    std::string currentDungeon;
  };

  Rpg::PlayerParty* BeginChange(const std::string& sceneName);
  void ScheduleChange();
  void DoChangeScene();
  void FinishedLoading(const std::string& sceneName);
  void FailedLoading(const std::string& sceneName, const std::string& reason);
  bool TakeRetarget(const std::string& loadedScene);
  bool Tried(const std::string& sceneName) const;
  void DoRestartGame();
  void DeriveModes();
  void LatchPause();
  void RefreshLeader();
  Engine::Routine PlayTimeClock();

  Engine::Handle<UnitState> leaderState;
  Engine::Handle<Engine::GameObject> m_leaderOfState;  // whose state leaderState is
  bool isPaused = false;

  Road m_road = Road::Idle;
  bool m_retarget = false;    // a newer target came while a load was under way
  std::string m_loading;      // the scene the road waits for
  Place m_left;               // the party's place when the change began
  bool m_leftLoaded = false;  // that scene was loaded, so it can be loaded again
  std::vector<std::string> m_failed;  // scenes of this change that could not be loaded

  Engine::Connection m_partyChanged;
  Engine::Connection m_finishedLoading;
  Engine::Connection m_failedLoading;
  Common::Services::Registration m_globalEvent;
};

}  // namespace Orv::Rpg
