/*
 * Starts the game at the title, begins new games and loads save slots, from an object that
 * outlives reloads of the main scene. A load runs in stages, each started by the scene loader's
 * report on the one before: LoadGame checks the slot and fades out, DoLoadGame reloads the main
 * scene, the record is then put into the fresh game, and its level is added beside the main scene.
 * m_pending holds the record from acceptance to the end and so also marks a load under way. Once
 * the reload has begun, most failures go through ReturnToTitle.
 */
#include "app/startup/VelloraController.h"

#include "app/save/Saver.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Singleton.h"
#include "framework/game/GameOptions.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/scenes/SceneController.h"
#include "framework/scenes/ScreenFader.h"
#include "framework/text/LocalizedText.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "world/MapUnlocks.h"

namespace Orv::Vellora {

using Common::SceneController;
using Engine::Log;

namespace {
// The build text of the current world (the labels read it when they start).
struct BuildText {
  std::string text;
};

void FadeOut() {
  if (auto* fader = Common::ScreenFader::Instance()) fader->FadeOut();
}
void FadeIn() {
  if (auto* fader = Common::ScreenFader::Instance()) fader->FadeIn();
}
// The running game's controller with its party; nullptr, logged, without them.
Rpg::RpgController* RunningGame(const char* toDo) {
  Rpg::RpgController* controller = Rpg::RpgController::Instance();
  if (controller && controller->playerParty) return controller;
  Log::Error(std::string("VelloraController: the main scene has no running game controller with a party; the game "
                         "cannot ") + toDo);
  return nullptr;
}

void Tell(const std::string& message) {
  Common::ModalPanelUI::Ok(message, [] { Common::ModalPanelUI::Close(); });
}
}  // namespace

VelloraController* VelloraController::Instance() { return Common::SingletonLookup::Registered<VelloraController>(); }

void VelloraController::SetBuildNumber(const std::string& buildPrefix, const std::string& buildSuffix) {
  // The parts are joined by single spaces: "Build", version 1.2 and "beta" give "Build 1.2 beta".
  Engine::World::Current().System<BuildText>().text = buildPrefix + " " + Engine::Application::Version() + " " + buildSuffix;
}

const std::string& VelloraController::buildNumber() { return Engine::World::Current().System<BuildText>().text; }

std::string VelloraController::LoadFailedText() {
  return Common::LocalizedText("Constants/LoadFailed", "This save could not be loaded.").Value();
}

// ---- Start-up ----

void VelloraController::Awake() {
  // A second copy stops here: it is not kept across scene loads and gets no saver.
  if (!Common::SingletonLookup::Claim(*this)) return;
  // A load's record and its connections to the scene loader live in this object, so it has to
  // survive the main scene's reload in DoLoadGame.
  world().DontDestroyOnLoad(gameObject());
  saver = GetComponent<Saver>();
  if (Saver* s = saver.Get()) s->writeDebug = isLevelDebug;
  else Log::Error("VelloraController on '" + gameObject().name() + "' has no Saver beside it; nothing can be saved");
}

void VelloraController::OnEnable() {
  // A copy that lost the claim destroys itself and serves nothing.
  if (Instance() == this) m_provided = Common::Services::Of(world()).Provide<IGameShell>(*this);
}

Saver* VelloraController::GameSaver() { return saver.Get(); }

Common::GameOptions* VelloraController::Options() { return gameOptions.Get(); }

void VelloraController::OnDestroy() { Common::SingletonLookup::Release(*this); }

void VelloraController::Start() {
  // The settings come before the check for a running game, so they are loaded even when no game
  // can start.
  if (Common::GameOptions* options = gameOptions.Get()) options->LoadGameSettings();
  Rpg::RpgController* controller = RunningGame("start");
  if (!controller) return;
  Rpg::PlayerParty* party = controller->playerParty.Get();
  party->ActivateHeroes(true);
  // The title is entered like any other scene, by naming it on the party before StartGame.
  party->sceneName = Rpg::RpgValues::Current().titleScene;
  controller->StartGame();
}

void VelloraController::NewGame() {
  Rpg::RpgController* controller = RunningGame("begin a new game");
  if (!controller) return;
  Rpg::PlayerParty* party = controller->playerParty.Get();
  party->ActivateHeroes(true);
  // Missing unlocks are logged but do not stop the new game.
  if (auto* unlocks = party->gameObject().GetComponent<Rpg::MapUnlocks>()) {
    unlocks->UnlockMap("Town");
    unlocks->UnlockMap("EvilCave");
    unlocks->UnlockDun("EvilCave_1");
  } else {
    Log::Error("VelloraController: the party has no map unlocks; the new game opens no destination");
  }
  const Rpg::RpgValuesData& values = Rpg::RpgValues::Current();
  // Scene, spawn and dungeon are all set before StartGame, replacing what the title or an earlier
  // game left in the party.
  party->sceneName = values.startScene;
  party->spawnName = values.defaultSpawn;
  party->currentDungeon = values.startScene;
  party->ActivateHeroes(false);
  controller->StartGame();
}

// ---- Loading a slot ----

bool VelloraController::LoadGame(const std::string& saveslot) {
  // Logs the reason, shows the player the general text and gives false, so that each check can
  // refuse in one return.
  auto refuse = [&](const std::string& why) {
    Log::Error("VelloraController: save slot '" + saveslot + "' cannot be loaded: " + why);
    Tell(LoadFailedText());
    return false;
  };
  if (m_pending) return refuse("another load is under way");
  Saver* s = saver.Get();
  Rpg::RpgController* controller = Rpg::RpgController::Instance();
  if (!s || !controller || !SceneController::Instance())
    return refuse("the game has no saver, running game controller or scene loader");
  // A scene change or restart under way would load its level into the reloaded game, and its
  // autosave would write the fresh game over an autosave.
  if (controller->inEvent || controller->inGlobalEvent) return refuse("a scene change or an event is under way");
  // The slot is read into a local first, so a file that throws leaves m_pending empty and the next
  // load is not blocked.
  SaveFile record;
  try {
    record = s->ReadFile(saveslot);
  } catch (const std::exception& e) {
    return refuse(e.what());
  }
  // The level is loaded beside the main scene, so it must be a level the game has.
  if (record.sceneName.empty() || record.sceneName == SceneController::kMainScene ||
      !world().HasScene(record.sceneName))
    return refuse("the game has no scene '" + record.sceneName + "' to put the party in");

  // From here until m_pending is reset, further calls to LoadGame are refused. The scene name had
  // to be checked before the record is moved away.
  m_pending = std::move(record);
  controller->inGlobalEvent = true;
  FadeOut();
  // Kept apart from m_pending because ReturnToTitle still names the slot in its log after the
  // record is gone.
  pendingLoadSaveSlot = saveslot;
  Invoke("DoLoadGame", LOAD_WAIT, [this] { DoLoadGame(); });
  return true;
}

void VelloraController::DoLoadGame() {
  SceneController* loader = SceneController::Instance();
  // Without a loader ReturnToTitle cannot restart either; it shows the message and fades back in
  // at once.
  if (!loader) return ReturnToTitle("the scene loader is gone");
  // Both handlers are connected before the reload is asked for, so that its report cannot be
  // missed.
  m_mainFinished =
      loader->OnFinishedLoading.Add([this](const std::string& scene) { SceneController_OnMainFinishedLoading(scene); });
  // This connection stays through both stages: it answers for the main scene first and for the
  // saved level after it. Failures of other scenes are ignored.
  m_failed = loader->OnFailedLoading.Add([this](const std::string& scene, const std::string& reason) {
    if (scene == SceneController::kMainScene) {
      // Nothing is left to return to: the old main scene went with the reload.
      m_mainFinished.Disconnect();
      m_failed.Disconnect();
      m_pending.reset();
      Log::Error("VelloraController: the main scene could not be reloaded for a load: " + reason);
      // Undoes LoadGame's fade, or the screen would stay dark with no later stage to bring it
      // back.
      FadeIn();
    } else if (m_pending && scene == m_pending->sceneName) {
      ReturnToTitle("the saved scene '" + scene + "' could not be loaded: " + reason);
    }
  });
  loader->UnloadAll();
  loader->ReloadMainScene();
}

void VelloraController::SceneController_OnMainFinishedLoading(const std::string& sceneName) {
  if (sceneName != SceneController::kMainScene) return;
  // This stage runs once per load; a later reload of the main scene, such as a restart, must not
  // apply the record again. m_failed stays connected for the level still to come.
  m_mainFinished.Disconnect();
  if (Common::GameOptions* options = gameOptions.Get()) options->ApplySettings();
  try {
    // The record goes in only now, as the reload would have thrown away anything put into the old
    // main scene.
    m_pending->Load();
  } catch (const std::exception& e) {
    return ReturnToTitle(std::string("the save does not fit the game: ") + e.what());
  }
  Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  // As on every scene change, only the active heroes come back, at the saved spawn.
  party->ActivateHeroes(false);
  SceneController* loader = SceneController::Instance();
  m_levelFinished =
      loader->OnFinishedLoading.Add([this](const std::string& scene) { SceneController_OnFinishedLoading(scene); });
  // The next stage waits for the scene named in m_pending, so the party's sceneName has to match
  // it by now, or the load would never end.
  loader->AddScene(party->sceneName);
}

void VelloraController::SceneController_OnFinishedLoading(const std::string& sceneName) {
  // The loader reports every scene it finishes, so only the saved level's report ends the load.
  if (!m_pending || sceneName != m_pending->sceneName) return;
  m_levelFinished.Disconnect();
  m_failed.Disconnect();
  // Ends the load; LoadGame accepts a slot again from here.
  m_pending.reset();
  // Without a controller nothing places the party, but the fade from LoadGame still has to be
  // undone.
  if (Rpg::RpgController* controller = Rpg::RpgController::Instance()) controller->SceneSpawn();
  else FadeIn();
}

// Can be reached from any stage, so it drops all three connections, whichever are in place; a
// leftover one would answer the restart's scene reports as if they belonged to the load.
void VelloraController::ReturnToTitle(const std::string& reason) {
  m_mainFinished.Disconnect();
  m_levelFinished.Disconnect();
  m_failed.Disconnect();
  m_pending.reset();
  Log::Error("VelloraController: the load of save slot '" + pendingLoadSaveSlot + "' failed (" + reason +
             "); back to the title");
  Rpg::RpgController* controller = Rpg::RpgController::Instance();
  SceneController* loader = SceneController::Instance();
  if (!controller || !loader) {
    Tell(LoadFailedText());
    FadeIn();
    return;
  }
  // The message waits for the title instead of being shown ahead of the restart.
  m_titleFinished =
      loader->OnFinishedLoading.Add([this](const std::string& scene) { ShowPendingMessage(scene); });
  controller->RestartGame();
}

void VelloraController::ShowPendingMessage(const std::string& sceneName) {
  // The restart may report other scenes first; the connection is kept until the title's own report
  // and then dropped, so the message appears once.
  if (sceneName != Rpg::RpgValues::Current().titleScene) return;
  m_titleFinished.Disconnect();
  Tell(LoadFailedText());
}

}  // namespace Orv::Vellora
