/*
 * Drives the shooter from title menu through levels to game over. LevelFinished and GameOver only
 * set `level` and start a countdown; when it runs out, Update calls LoadLevel, which clears the
 * old level and either shows the menu or starts the LoadScene coroutine. FinishLoad then brings
 * the ship in. A token and the shared m_loading operation keep overlapping load requests apart,
 * and isPaused tells whether this controller has a pause to lift.
 */
#include "minigames/shooter/QorController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Tags.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "minigames/shooter/QorGameArea.h"
#include "minigames/shooter/QorObjectPooler.h"
#include "minigames/shooter/QorPlayerAuto.h"
#include "minigames/shooter/QorPlayerController.h"
#include "minigames/shooter/QorRules.h"
#include "minigames/shooter/QorUnit.h"

namespace Orv::Qor {

using Common::OrvInput;
using Common::OrvInputAction;
using Engine::GameObject;

namespace {
void Show(const Engine::Handle<GameObject>& go, bool on) {
  if (GameObject* g = go.Get()) g->SetActive(on);
}

// The toolbox holds the game's pause counter; without one the shooter's pause is only its own.
void PauseGame(bool pause) {
  if (!Common::GameToolbox::Instance()) {
    Engine::Log::Warning("QorController: no GameToolbox in the loaded scenes, so the game time is not paused");
    return;
  }
  if (pause) Common::GameToolbox::Pause();
  else Common::GameToolbox::Resume();
}

// Unloads a level scene once its load completes: for a load that nobody waits for any more.
void UnloadWhenLoaded(const std::shared_ptr<Engine::AsyncOperation>& op, Engine::World& world) {
  // An operation that is already done is handled at once, since its completed event may have fired
  // before a listener could be added.
  if (op->isDone) {
    if (!op->failed() && world.GetSceneByName(op->sceneName)) world.UnloadSceneAsync(op->sceneName);
    return;
  }
  // The listener keeps its own connection; both go with the operation once it has completed.
  auto keep = std::make_shared<Engine::Connection>();
  *keep = op->completed.Add([keep, &world](Engine::AsyncOperation& done) {
    // A failed load leaves no scene to unload. The world is captured by reference, so it has to
    // outlive the operation.
    if (!done.failed() && world.GetSceneByName(done.sceneName)) world.UnloadSceneAsync(done.sceneName);
  });
}
}  // namespace

void QorController::Start() {
  Show(loadingLogo, false);
  LoadLevel();
  // The ship's death is what triggers GameOver; the connection is kept as a member so that it
  // lasts beyond Start.
  if (auto* ship = player.Get())
    if (QorUnit* unit = ship->unit.Get()) m_playerDeath = unit->OnDeath.Add([this] { GameOver(); });
  Show(pauseMenu, false);
  isPaused = false;
}

void QorController::Update() {
  if (OrvInput::GetButtonDown(OrvInputAction::MAIN_MENU)) {
    if (isPaused) Unpause();
    else Pause();
  }
  float dt = Engine::Time::deltaTime();
  if (changingLevel) {
    tempChangeDelay -= dt;
    if (tempChangeDelay <= 0.0f) {
      LoadLevel();
      changingLevel = false;
      // The HUD is left alone in the frame that starts a load, and picks up again in the next
      // Update.
      return;
    }
  }
  if (endingLevel) {
    tempEndDelay -= dt;
    if (tempEndDelay <= 0.0f) {
      LoadLevel();
      endingLevel = false;
      return;
    }
  }
  // The shown score trails the real one and is moved towards it by the frame time, so AddScore
  // never touches the label itself.
  tempScore = QorRules::CountUp(tempScore, score, dt);
  if (auto* text = scoreText.Get()) text->text = QorRules::ScoreText(tempScore);
  RefreshHud();
}

void QorController::RefreshHud() {
  QorPlayerController* ship = player.Get();
  if (!ship || !ship->gameObject().activeInHierarchy()) return;
  if (QorUnit* unit = ship->unit.Get())
    if (auto* gauge = bar.Get()) gauge->SetValue(unit->GetHpPct());
  // The shorter of the two lists sets the limit, so a missing icon or power-up entry is not
  // indexed.
  for (std::size_t i = 0; i < slots.size() && i < ship->powerups.size(); ++i) {
    Engine::Image* icon = slots[i].Get();
    if (!icon) continue;
    std::string sprite = IconOf(static_cast<int>(ship->powerups[i]));
    // A type without an icon gives an empty name, and its slot is hidden.
    icon->SetEnabled(!sprite.empty());
    icon->sprite = sprite;
    bool current = static_cast<int>(i) == ship->powerupIndex;
    // The selected power-up is drawn at full colour, the others at half brightness with full
    // opacity.
    icon->color = current ? Engine::Vector4(1.0f) : Engine::Vector4(0.5f, 0.5f, 0.5f, 1.0f);
  }
  if (auto* text = bombText.Get()) text->text = "x" + std::to_string(ship->bombs);
}

std::string QorController::IconOf(int type) const {
  switch (static_cast<QorPowerupType>(type)) {
    case QorPowerupType::twin: return twin;
    case QorPowerupType::split: return split;
    case QorPowerupType::homing: return homing;
    case QorPowerupType::option: return option;
    case QorPowerupType::life: return life;
    case QorPowerupType::bomb: return bomb;
    default: return {};
  }
}

// Brings the game to whatever `level` says at this moment. Leftover enemies, treasures and pooled
// objects go first, then the old scene, then any load in progress, so nothing of the previous
// level carries over into the next.
void QorController::LoadLevel() {
  for (const char* tag : {Common::Tags::enemy, Common::Tags::treasure})
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) Engine::Destroy(go);
  if (auto* area = QorGameArea::Instance()) area->Cleanup();
  if (auto* pooler = QorObjectPooler::Instance()) pooler->Cleanup();

  std::string sceneName = QorRules::LevelSceneName(level);
  if (!mCurrentSceneName.empty()) {
    if (world().GetSceneByName(mCurrentSceneName)) world().UnloadSceneAsync(mCurrentSceneName);
    mCurrentSceneName.clear();
  }
  // A load still under way belongs to an older request: its scene goes as soon as it arrives.
  ++m_loadToken;
  if (m_loading) {
    UnloadWhenLoaded(m_loading, world());
    m_loading.reset();
  }
  // No scene name means the title menu: the ship is switched off and no load begins.
  if (sceneName.empty()) {
    Show(mainMenuUI, true);
    if (auto* ship = player.Get()) ship->gameObject().SetActive(false);
    return;
  }
  Show(loadingLogo, true);
  StartCoroutine(LoadScene(sceneName, m_loadToken));
}

// The name is taken by value because the coroutine goes on after LoadLevel's local string is gone.
Engine::Routine QorController::LoadScene(std::string sceneName, uint64_t token) {
  auto op = world().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
  // Stored before the wait, so that LoadLevel, QuitGame or OnDestroy can find the load and dispose
  // of its scene.
  m_loading = op;
  co_await Engine::WaitFor(op);
  // Say this load has token 5 and ChangeLevel raises m_loadToken to 6 meanwhile. On resuming, 5
  // differs from 6, and m_loading must be left alone because it may already hold the newer load.
  if (token != m_loadToken) co_return;  // a later request has taken over and dealt with this one
  m_loading.reset();
  if (op->failed()) {
    Engine::Log::Error("QorController: level " + std::to_string(level) + " could not be loaded (" + op->error +
                       "); back to the title menu");
    Show(loadingLogo, false);
    // Level 0 sends LoadLevel to the title menu, so a level that fails to load is not requested
    // again and again.
    level = 0;
    LoadLevel();
    co_return;
  }
  FinishLoad(sceneName);
}

void QorController::FinishLoad(const std::string& sceneName) {
  Show(loadingLogo, false);
  // The name is recorded on arrival, not on request, so it stands for a scene that did load and
  // may need unloading.
  mCurrentSceneName = sceneName;
  if (auto* ship = player.Get()) {
    // The ship was switched off if the title menu was showing, so it is activated before its entry
    // flight starts.
    ship->gameObject().SetActive(true);
    if (auto* flight = ship->GetComponent<QorPlayerAuto>()) flight->Starting();
  }
}

void QorController::LevelFinished() {
  // A boss dying together with the level's end hook must not skip a level, and nothing may
  // follow a game over.
  if (changingLevel || endingLevel) return;
  if (auto* ship = player.Get())
    if (QorUnit* unit = ship->unit.Get(); unit && unit->IsDead()) return;
  tempChangeDelay = changeDelay;
  // The number moves on now, but the scene is loaded only after changeDelay, which leaves time for
  // the ship's exit flight. After level 3 it becomes 4, which leads to the title menu.
  level += 1;
  changingLevel = true;
  if (auto* ship = player.Get())
    if (auto* flight = ship->GetComponent<QorPlayerAuto>()) flight->Ending();
}

void QorController::GameOver() {
  Show(gameOverLogo, true);
  // LoadLevel reads `level` only when it runs, so a level change still counting down will also go
  // to the title menu.
  level = 0;
  endingLevel = true;
  tempEndDelay = endDelay;
}

// Update calls this only while isPaused is false and Unpause only while it is true, so key presses
// keep the shared pause counter balanced.
void QorController::Pause() {
  Show(pauseMenu, true);
  isPaused = true;
  PauseGame(true);
}

void QorController::Unpause() {
  Show(pauseMenu, false);
  isPaused = false;
  PauseGame(false);
}

void QorController::ResetGame() {
  Show(gameOverLogo, false);
  score = 0.0f;
  tempScore = 0.0f;
  if (auto* ship = player.Get()) ship->Init();
}

void QorController::QuitGame() {
  if (!mCurrentSceneName.empty() && world().GetSceneByName(mCurrentSceneName))
    world().UnloadSceneAsync(mCurrentSceneName);
  mCurrentSceneName.clear();
  // Makes a waiting LoadScene stale, so it returns without FinishLoad and does not bring the ship
  // back after quitting.
  ++m_loadToken;
  if (m_loading) {
    UnloadWhenLoaded(m_loading, world());
    m_loading.reset();
    Show(loadingLogo, false);
  }
  Show(pauseMenu, false);
  // Only a pause of our own is lifted: the counter is shared with the rest of the game.
  if (isPaused) {
    isPaused = false;
    PauseGame(false);
  }
}

void QorController::ChangeLevel(int lvl) {
  level = lvl;
  LoadLevel();
}

void QorController::OnDestroy() {
  // When the whole world is being torn down, no unloads are started and no pause is lifted.
  if (world().TearingDown()) return;
  if (!mCurrentSceneName.empty() && world().GetSceneByName(mCurrentSceneName))
    world().UnloadSceneAsync(mCurrentSceneName);
  mCurrentSceneName.clear();
  if (m_loading) UnloadWhenLoaded(m_loading, world());
  m_loading.reset();
  if (isPaused) {
    isPaused = false;
    PauseGame(false);
  }
}

}  // namespace Orv::Qor
