/*
 * Loads level scenes on top of the main scene and tracks them by name in two lists. AddScene puts
 * a name in mScenesLoading and starts a coroutine, which moves it to mScenesLoaded when the load
 * succeeds and only then raises OnFinishedLoading. Both loading coroutines report a failure
 * through Failed, which logs it and raises OnFailedLoading. The spinner belongs to ScreenSpaceUI
 * and is left alone when that object or its spinner is absent.
 */
#include "framework/scenes/SceneController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Singleton.h"
#include "framework/scenes/ScreenSpaceUI.h"

namespace Orv::Common {

using Engine::World;

namespace {
bool Contains(const std::vector<std::string>& v, std::string_view name) {
  return std::find(v.begin(), v.end(), name) != v.end();
}
void Erase(std::vector<std::string>& v, std::string_view name) { std::erase(v, std::string(name)); }
}  // namespace

SceneController* SceneController::Instance() { return SingletonLookup::Registered<SceneController>(); }

void SceneController::Awake() {
  // Only an instance whose claim succeeds is kept across scene loads.
  if (SingletonLookup::Claim(*this)) world().DontDestroyOnLoad(gameObject());
}

void SceneController::Start() { SetSpinner(false); }

void SceneController::OnDestroy() {
  SingletonLookup::Release(*this);
}

void SceneController::SetSpinner(bool on) {
  if (auto* ui = ScreenSpaceUI::Instance())
    if (auto* spinner = ui->loadingSpinner.Get()) spinner->SetActive(on);
}

void SceneController::AddScene(const std::string& sceneName) {
  // A scene on its way in is not loaded a second time: that would put two copies of the level
  // in the world. Its one load raises the event.
  if (IsLoaded(sceneName) || IsLoading(sceneName)) return;
  SetSpinner(true);
  mScenesLoading.push_back(sceneName);
  StartCoroutine(LoadAdditive(sceneName));
}

// The name is taken by value because the coroutine outlives the call: the caller's string may be
// gone when the load completes.
Engine::Routine SceneController::LoadAdditive(std::string sceneName) {
  auto op = World::Current().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
  co_await Engine::WaitFor(op);
  if (op->failed()) {
    Erase(mScenesLoading, sceneName);
    if (mScenesLoading.empty()) SetSpinner(false);
    Failed(sceneName, op->error);
    co_return;
  }
  // Erased before the spinner test so that this load does not count itself. With two loads under
  // way, the first to end leaves one name and the spinner stays on; the second empties the list
  // and switches it off.
  Erase(mScenesLoading, sceneName);
  // RegisterScenes may have recorded the name during the wait, so the test keeps it from being
  // listed twice.
  if (!IsLoaded(sceneName)) mScenesLoaded.push_back(sceneName);
  if (mScenesLoading.empty()) SetSpinner(false);
  OnFinishedLoading.Invoke(sceneName);
}

void SceneController::ReloadMainScene() { StartCoroutine(LoadMain()); }

Engine::Routine SceneController::LoadMain() {
  SetSpinner(true);
  auto op = World::Current().LoadSceneAsync(kMainScene, Engine::LoadSceneMode::Single);
  co_await Engine::WaitFor(op);
  SetSpinner(false);
  if (op->failed()) {
    // A registered main scene that fails to build has already replaced the open scenes.
    std::erase_if(mScenesLoaded, [](const std::string& n) { return !World::Current().GetSceneByName(n); });
    Failed(kMainScene, op->error);
    co_return;
  }
  // Cleared before the event: a handler that adds a level which was open before the reload would
  // otherwise be turned away by the check in AddScene.
  mScenesLoaded.clear();
  mScenesLoading.clear();
  OnFinishedLoading.Invoke(kMainScene);
}

void SceneController::Failed(const std::string& sceneName, const std::string& error) {
  Engine::Log::Error("SceneController: scene '" + sceneName + "' could not be loaded: " + error);
  OnFailedLoading.Invoke(sceneName, error);
}

void SceneController::RemoveScene(const std::string& sceneName) {
  if (!IsLoaded(sceneName)) return;
  // The name goes at once, not when the unload ends, so IsLoaded can be false while the scene is
  // still in the world.
  Erase(mScenesLoaded, sceneName);
  World::Current().UnloadSceneAsync(sceneName);
}

void SceneController::UnloadAll() {
  for (const auto& name : mScenesLoaded) World::Current().UnloadSceneAsync(name);
  mScenesLoaded.clear();
}

bool SceneController::IsLoaded(std::string_view sceneName) const { return Contains(mScenesLoaded, sceneName); }
bool SceneController::IsLoading(std::string_view sceneName) const { return Contains(mScenesLoading, sceneName); }

std::string SceneController::RegisterScenes() {
  std::string last;
  for (Engine::Scene* scene : World::Current().LoadedScenes()) {
    const std::string& name = scene->name();
    // The match is on any part of the name, so "MyTestScene2" is passed over too and is neither
    // recorded nor returned.
    if (name == kMainScene || name.find("TestScene") != std::string::npos) continue;
    if (!IsLoaded(name)) mScenesLoaded.push_back(name);
    last = name;
  }
  return last;
}

}  // namespace Orv::Common
