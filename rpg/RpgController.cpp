/*
 * Runs scene changes and restarts behind a screen fade, and each frame works out which mode the
 * game is in. A change writes its target into the party, waits for the fade, unloads the old
 * level, loads the new one, and ends in SceneSpawn. m_road records how far this has got and
 * decides whether a new request starts a change, redirects one or is dropped. A failed load goes
 * back to the place the party left, then to the title. A restart reloads the main scene, so its
 * last step is left to an object outside that scene.
 */
#include "rpg/RpgController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "framework/game/GameToolbox.h"
#include "framework/scenes/SceneController.h"
#include "framework/scenes/ScreenFader.h"
#include "framework/text/LocStrings.h"
#include "rpg/data/RpgValues.h"

namespace Orv::Rpg {

using Common::SceneController;
using Engine::Log;

namespace {
void FadeOut() {
  if (auto* fader = Common::ScreenFader::Instance()) fader->FadeOut();
}
void FadeIn() {
  if (auto* fader = Common::ScreenFader::Instance()) fader->FadeIn();
}

// Carries a restart across the reload of the main scene. The controller that asked for it is
// destroyed by that reload, so the handler lives with the world and reaches the reloaded
// scene's controller through its singleton.
class RestartRelay {
 public:
  // Must run before the reload is asked for. Both outcomes are watched, since a failed reload
  // would otherwise leave the screen faded out.
  void Arm(SceneController& loader) {
    m_finished = loader.OnFinishedLoading.Add([this](const std::string& scene) { Finished(scene); });
    m_failed = loader.OnFailedLoading.Add([this](const std::string& scene, const std::string& reason) {
      if (scene == SceneController::kMainScene) {
        Disarm();
        Log::Error("RpgController: the restart could not reload the main scene: " + reason);
        FadeIn();
      }
    });
  }

 private:
  void Disarm() {
    m_finished.Disconnect();
    m_failed.Disconnect();
  }
  void Finished(const std::string& scene) {
    if (scene != SceneController::kMainScene) return;
    // Disarming first makes the relay good for one restart: a later load of the main scene must
    // not start the game again.
    Disarm();
    RpgController* controller = RpgController::Instance();
    PlayerParty* party = controller ? controller->playerParty.Get() : nullptr;
    if (!party) {
      Log::Error("RpgController: the reloaded main scene has no running game controller with a party");
      FadeIn();
      return;
    }
    // StartGame reads its target from the party, so the title has to be stored before the call.
    // The spawn name stays as the reloaded scene set it.
    party->sceneName = RpgValues::Current().titleScene;
    controller->StartGame();
  }

  Engine::Connection m_finished;
  Engine::Connection m_failed;
};
}  // namespace

// Inside the class this method hides the type of the same name, which is why the code below writes
// Rpg::PlayerParty for the type.
PlayerParty* RpgController::PlayerParty() {
  RpgController* controller = Instance();
  return controller ? controller->playerParty.Get() : nullptr;
}

void RpgController::OnEnable() { m_globalEvent = Common::Services::Of(world()).Provide<IGlobalEventFlag>(*this); }

void RpgController::OnDisable() {
  m_globalEvent.Reset();
  // A count held by a controller that no longer runs would never be given back.
  if (isPaused && Common::GameToolbox::Instance()) Common::GameToolbox::Resume();
  // Cleared so that, if the controller is enabled again with a menu still open, LatchPause takes a
  // fresh count.
  isPaused = false;
}

// The first refresh is made by hand because the event tells only of later changes.
void RpgController::Start() {
  RefreshLeader();
  if (Rpg::PlayerParty* party = playerParty.Get()) m_partyChanged = party->OnPartyChanged.Add([this] { RefreshLeader(); });
  StartCoroutine(PlayTimeClock());
}

Engine::Routine RpgController::PlayTimeClock() {
  // Real seconds, so the clock runs on while the game is paused.
  for (;;) {
    // The addition saturates, so a huge stored time stays at the 64-bit limit and does not wrap to
    // a negative one.
    if (Rpg::PlayerParty* party = playerParty.Get()) party->partyStats.timePlayed = Engine::Math::SaturatingAdd<int64_t>(party->partyStats.timePlayed, 1);
    co_await Engine::WaitForSecondsRealtime(1.0f);
  }
}

void RpgController::RefreshLeader() {
  Rpg::PlayerParty* party = playerParty.Get();
  Engine::GameObject* leader = party ? party->GetLeader() : nullptr;
  // The leader is remembered apart from its state: a leader without a UnitState leaves leaderState
  // null, yet still matches in Update, so it is not looked up again every frame.
  m_leaderOfState = leader;
  leaderState = leader ? leader->GetComponent<UnitState>() : nullptr;
}

// ---- Game modes and pause ----

void RpgController::Update() {
  // A save load replaces the lists without a party-changed event: the state follows the leader.
  Rpg::PlayerParty* party = playerParty.Get();
  if ((party ? party->GetLeader() : nullptr) != m_leaderOfState.Get()) RefreshLeader();
  DeriveModes();
  LatchPause();
}

// The order matters: menus are weighed first and events last, so an event overrides both field and
// battle. With the leader in battle and the party menu open, inAnyMenu is true and inBattle false;
// if a global event starts too, inAnyMenu stays true. Without a leader the global flag stands in
// for the leader's event state.
void RpgController::DeriveModes() {
  const UnitState* leader = leaderState.Get();
  inEvent = leader ? leader->inEvent() : inGlobalEvent;
  if (inMainMenu || inPartyMenu || inBattleMenu) {
    inAnyMenu = true;
    inField = false;
    inBattle = false;
  } else {
    inAnyMenu = false;
    inBattle = leader && leader->inBattle();
    inField = !inBattle;
  }
  if (inEvent || inGlobalEvent) {
    inField = false;
    inBattle = false;
  }
}

void RpgController::LatchPause() {
  // At most one count, and only for the main and party menus.
  const bool menuOpen = inMainMenu || inPartyMenu;
  // Without a toolbox isPaused is left alone, so the pause or resume is tried again next frame.
  if (isPaused == menuOpen || !Common::GameToolbox::Instance()) return;
  if (menuOpen) Common::GameToolbox::Pause();
  else Common::GameToolbox::Resume();
  isPaused = menuOpen;
}

// ---- Scene changes ----

void RpgController::ChangeScene(const std::string& sceneName, const std::string& spawnName) {
  Rpg::PlayerParty* party = BeginChange(sceneName);
  if (!party) return;
  FadeOut();
  party->SetPartyEvent(true);
  party->sceneName = sceneName;
  party->spawnName = spawnName;
  party->currentDungeon = sceneName;
  ScheduleChange();
}

void RpgController::ChangeGenericScene(const std::string& sceneName, bool fade) {
  Rpg::PlayerParty* party = BeginChange(sceneName);
  if (!party) return;
  if (fade) FadeOut();
  party->SetPartyEvent(true);
  party->sceneName = sceneName;
  ScheduleChange();
}

void RpgController::StartGame() {
  if (Rpg::PlayerParty* party = playerParty.Get()) ChangeScene(party->sceneName, party->spawnName);
  else Log::Error("RpgController: no party to start the game with");
}

// Must be called before the caller writes the new target, because it copies the party's present
// place. A null return means the request is refused, and the caller must then change nothing.
Rpg::PlayerParty* RpgController::BeginChange(const std::string& sceneName) {
  Rpg::PlayerParty* party = playerParty.Get();
  if (!party) {
    Log::Error("RpgController: no party to move to scene '" + sceneName + "'");
    return nullptr;
  }
  if (m_road == Road::Restarting) {
    Log::Warning("RpgController: the game is restarting; the change to '" + sceneName + "' is dropped");
    return nullptr;
  }
  // Only the first request of a change records the place. Going from Town to Cave and, before that
  // finishes, to Lava still keeps Town as the place to return to.
  if (m_road == Road::Idle) {
    m_left = {party->sceneName, party->spawnName, party->currentDungeon};
    m_failed.clear();
  }
  return party;
}

void RpgController::ScheduleChange() {
  if (m_road == Road::Switching) {
    // A load is under way: it finishes first, then the road goes on to the latest target.
    m_retarget = true;
    return;
  }
  // One timed call, counted from the latest request, so the switch waits for the latest fade.
  m_road = Road::Requested;
  // The earlier timer is dropped so that two quick requests lead to one switch, a full wait after
  // the second.
  CancelInvoke("DoChangeScene");
  Invoke("DoChangeScene", SCENE_TRANSITION_WAIT, [this] { DoChangeScene(); });
}

// Starts the load of whatever scene the party names now. It is reached from the timer, from a
// retarget and from a fallback; the last two arrive with the road already at Switching.
void RpgController::DoChangeScene() {
  Rpg::PlayerParty* party = playerParty.Get();
  SceneController* loader = SceneController::Instance();
  if (!party || !loader) {
    Log::Error(std::string("RpgController: no scene change without ") + (party ? "a scene loader" : "a party"));
    m_road = Road::Idle;
    FadeIn();
    return;
  }
  // Asked once, before UnloadAll makes the answer useless. Retargets and fallbacks skip it and
  // keep the first answer.
  if (m_road != Road::Switching) m_leftLoaded = loader->IsLoaded(m_left.sceneName);
  m_road = Road::Switching;
  party->ActivateHeroes(false);
  m_loading = party->sceneName;
  // m_loading and both handlers are set before the load is requested, so even an outcome reported
  // at once is recognised.
  m_finishedLoading = loader->OnFinishedLoading.Add([this](const std::string& scene) { FinishedLoading(scene); });
  m_failedLoading = loader->OnFailedLoading.Add(
      [this](const std::string& scene, const std::string& reason) { FailedLoading(scene, reason); });
  loader->UnloadAll();
  loader->AddScene(m_loading);
}

// Returns true when a new load was started and the caller must stop. If Cave is loading and Town,
// then Cave again, are requested, the target equals the loaded scene: no second load runs, and the
// party spawns with the latest spawn name.
bool RpgController::TakeRetarget(const std::string& loadedScene) {
  if (!m_retarget) return false;
  m_retarget = false;
  Rpg::PlayerParty* party = playerParty.Get();
  if (!party || party->sceneName == loadedScene) return false;
  DoChangeScene();
  return true;
}

void RpgController::FinishedLoading(const std::string& sceneName) {
  if (sceneName != m_loading) return;  // someone else's load
  // Disconnecting comes before TakeRetarget, which may connect new handlers for the next load;
  // done afterwards it would cut those off.
  m_finishedLoading.Disconnect();
  m_failedLoading.Disconnect();
  if (m_road == Road::Restarting || TakeRetarget(sceneName)) return;
  m_road = Road::Idle;
  SceneSpawn();
}

bool RpgController::Tried(const std::string& sceneName) const {
  return std::find(m_failed.begin(), m_failed.end(), sceneName) != m_failed.end();
}

// Each failure is added to m_failed, which bounds the retries. If Lava fails after leaving Town,
// Town is tried; if Town fails as well, the title is; if that fails too, the change ends. A newer
// target goes ahead of any fallback.
void RpgController::FailedLoading(const std::string& sceneName, const std::string& reason) {
  if (sceneName != m_loading) return;
  m_finishedLoading.Disconnect();
  m_failedLoading.Disconnect();
  if (m_road == Road::Restarting || TakeRetarget(sceneName)) return;
  m_failed.push_back(sceneName);
  // The old level is gone already: load again the scene that was left, else the title.
  Rpg::PlayerParty* party = playerParty.Get();
  const std::string& title = RpgValues::Current().titleScene;
  std::string fallback;
  if (m_leftLoaded && !Tried(m_left.sceneName)) fallback = m_left.sceneName;
  else if (!Tried(title)) fallback = title;
  if (!party || fallback.empty()) {
    Log::Error("RpgController: scene '" + sceneName + "' could not be loaded (" + reason +
               "), and no scene to return to could be; the party stays in the main scene");
    m_road = Road::Idle;
    FadeIn();
    return;
  }
  Log::Error("RpgController: scene '" + sceneName + "' could not be loaded (" + reason + "); returning to '" +
             fallback + "'");
  // The place is put back before the load, since DoChangeScene takes its scene from the party. The
  // old spawn name is used for the title as well.
  party->sceneName = fallback;
  party->spawnName = m_left.spawnName;
  party->currentDungeon = m_left.currentDungeon;
  DoChangeScene();
}

// The party's event is ended before the level is activated. The fade-in runs even without a scene
// root, so the screen does not stay dark.
void RpgController::SceneSpawn() {
  if (ISceneRoot* root = RpgServices::SceneRoot()) {
    if (Rpg::PlayerParty* party = playerParty.Get()) party->SetPartyEvent(false);
    root->ActivateLevel();
  }
  FadeIn();
}

// ---- Restart ----

void RpgController::RestartGame() {
  if (m_road == Road::Restarting) return;
  inGlobalEvent = true;
  FadeOut();
  // A change still waiting for its fade must not fire, as DoChangeScene would overwrite the
  // Restarting state. A load already under way is left to finish, and its handlers then ignore the
  // result.
  CancelInvoke("DoChangeScene");
  m_retarget = false;
  m_road = Road::Restarting;
  Invoke("DoRestartGame", SCENE_TRANSITION_WAIT, [this] { DoRestartGame(); });
}

void RpgController::DoRestartGame() {
  SceneController* loader = SceneController::Instance();
  if (!loader) {
    Log::Error("RpgController: no restart without a scene loader");
    // Both the road and the global event are released here; otherwise later scene changes would be
    // refused and the game held in an event.
    m_road = Road::Idle;
    inGlobalEvent = false;
    FadeIn();
    return;
  }
  Engine::World::Current().System<RestartRelay>().Arm(*loader);
  loader->UnloadAll();
  loader->ReloadMainScene();
}

// ---- Place names ----

std::string RpgController::SceneNameToDungeonName(const std::string& sceneName) {
  using L = Common::LocStrings;
  auto is = [&](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return sceneName == n; });
  };
  // A floored dungeon: its name, with "Floor" and the part after the first "_" when there is one.
  auto floored = [&](const Common::LocalizedText& dungeon) {
    // "EvilCave_3_b" gives first 8 and second 10, so one character, "3", is taken. For
    // "EvilCave_3" second is npos; the length becomes huge and substr stops at the end of the
    // name, again giving "3".
    const size_t first = sceneName.find('_');
    if (first == std::string::npos) return dungeon.Value();
    const size_t second = sceneName.find('_', first + 1);
    return dungeon.Value() + " " + L::SceneFloor().Value() + " " + sceneName.substr(first + 1, second - first - 1);
  };
  if (sceneName == "Town") return L::SceneTown().Value();
  if (sceneName == "Map") return L::SceneMap().Value();
  if (sceneName.find("EvilCave") != std::string::npos) return floored(L::SceneEvilCave());
  if (sceneName.find("EvilTower") != std::string::npos) return floored(L::SceneEvilTower());
  if (sceneName == "Castle") return L::SceneCastle().Value();
  if (is({"Cave", "Cave_2"})) return L::SceneCave().Value();
  if (is({"Grass", "Grass_1", "Grass_2"})) return L::SceneGrass().Value();
  if (is({"Lava", "Lava_1", "Lava_2"})) return L::SceneLava().Value();
  if (is({"Ruins", "Ruins_1", "Ruins_2"})) return L::SceneRuins().Value();
  if (is({"Tunnel", "Tunnel_1", "Tunnel_2"})) return L::SceneTunnel().Value();
  return std::string();
}

}  // namespace Orv::Rpg
