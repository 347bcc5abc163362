/*
 * Builds scenes and templates by running their registered builders, and keeps the lists that tie
 * root objects to scenes. Asynchronous requests wait in m_loads until ProcessLoads finds them due
 * and passes them to BuildScene or UnloadScene; LoadSceneNow calls BuildScene directly. While a
 * builder runs, m_buildingScene steers new roots into its scene, otherwise they go to
 * m_activeScene. Unloading destroys the roots and flushes them before the Scene itself is freed,
 * because objects point back at their scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orv::Engine {

// The persistent scene takes id 1 and "Untitled" id 2. The persistent one stays outside m_scenes,
// so a Single load, which unloads what LoadedScenes returns, never reaches it.
SceneManager::SceneManager(World& world) : m_world(world), m_persistent(std::make_unique<Scene>()) {
  m_persistent->m_name = "DontDestroyOnLoad";
  m_persistent->m_id = m_nextSceneId++;
  m_persistent->m_loaded = true;
  m_activeScene = &NewScene("Untitled");
  m_activeScene->m_loaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::UnloadAll() {
  while (!m_scenes.empty()) UnloadScene(*m_scenes.back());
  UnloadScene(*m_persistent);
}

// ---------------------------------------------------------------- roots

Scene& SceneManager::NewScene(std::string name) {
  auto s = std::make_unique<Scene>();
  s->m_name = std::move(name);
  s->m_id = m_nextSceneId++;
  m_scenes.push_back(std::move(s));
  // Scenes are held by pointer, so this reference and each object's m_scene stay valid when
  // m_scenes grows. The new scene counts as not loaded until the caller sets m_loaded.
  return *m_scenes.back();
}

Scene& SceneManager::SceneForNewRoot() {
  if (m_buildingScene) return *m_buildingScene;
  // There is no active scene after the last loaded one has been unloaded; a fresh "Untitled" then
  // takes the new root.
  if (!m_activeScene) {
    m_activeScene = &NewScene("Untitled");
    m_activeScene->m_loaded = true;
  }
  return *m_activeScene;
}

void SceneManager::AddRoot(Scene& scene, GameObject& go) {
  go.m_scene = &scene;
  scene.m_roots.push_back(&go);
  MoveToScene(go, scene);
}

// Leaves m_scene pointing at the old scene; AddRoot or MoveToScene sets the new one.
void SceneManager::RemoveRoot(GameObject& go) {
  if (go.m_scene) std::erase(go.m_scene->m_roots, &go);
}

void SceneManager::RemoveDestroyedRoots(Scene& scene) {
  // Reads every root in the list, so it must run before the destroyed objects are freed.
  std::erase_if(scene.m_roots, [](const GameObject* go) { return go->IsDestroying(); });
}

// Relabels the object and all its descendants but touches no root list; callers keep those lists
// in step.
void SceneManager::MoveToScene(GameObject& go, Scene& scene) {
  go.m_scene = &scene;
  for (Transform* child : go.transform().m_children) MoveToScene(child->gameObject(), scene);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (&root != &object)
    Log::Warning("DontDestroyOnLoad works on root objects; keeping '" + root.name() + "', the root of '" +
                 object.name() + "'");
  // Already kept: returning here preserves its place among the persistent roots.
  if (root.m_scene == m_persistent.get()) return;
  RemoveRoot(root);
  AddRoot(*m_persistent, root);
}

// ---------------------------------------------------------------- registry and templates

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  m_sceneBuilders[std::move(name)] = std::move(builder);
}
bool SceneManager::HasScene(std::string_view name) const { return m_sceneBuilders.count(std::string(name)) > 0; }
void SceneManager::RegisterPrefab(std::string name, PrefabBuilder builder) {
  m_prefabs[std::move(name)] = std::make_shared<const PrefabBuilder>(std::move(builder));
}
bool SceneManager::HasPrefab(std::string_view name) const { return m_prefabs.find(name) != m_prefabs.end(); }

GameObject* SceneManager::Instantiate(std::string_view prefab, Transform* parent) {
  return Build(prefab, parent, nullptr);
}

GameObject* SceneManager::Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation,
                                      Transform* parent) {
  return Build(prefab, parent, [&](GameObject& go) { go.transform().SetPositionAndRotation(position, rotation); });
}

GameObject* SceneManager::Instantiate(std::string_view prefab, Vector3 position, Transform* parent) {
  return Build(prefab, parent, [&](GameObject& go) { go.transform().SetPosition(position); });
}

GameObject* SceneManager::Build(std::string_view prefab, Transform* parent,
                                const std::function<void(GameObject&)>& place) {
  auto it = m_prefabs.find(prefab);
  if (it == m_prefabs.end()) {
    Log::Error("Instantiate: no template named '" + std::string(prefab) + "'");
    return nullptr;
  }
  // Holding the shared pointer keeps this builder alive even if the same name is registered again
  // during the call.
  auto builder = it->second;  // the builder may register templates itself
  m_world.BeginBatch();
  GameObject& go = m_world.CreateObject(std::string(prefab), parent);
  try {
    (*builder)(go);
    // Runs after the builder, so the caller's placement overrides the template's, and before
    // EndBatch, so components wake already in place.
    if (place) place(go);
  } catch (const std::exception& e) {
    Log::Error("Template '" + std::string(prefab) + "' failed to build: " + e.what());
    m_world.Destroy(&go);
  }
  m_world.EndBatch();
  // Null after a failed build, and also when the object was destroyed by its own builder or while
  // the batch ended.
  return go.IsDestroying() ? nullptr : &go;
}

// ---------------------------------------------------------------- loaded scenes

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  // Names may repeat after additive loads; the oldest loaded match wins. A scene still being built
  // is not found, as its m_loaded is false.
  for (const auto& s : m_scenes)
    if (s->m_name == name && s->m_loaded) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : m_scenes)
    if (s->m_loaded) out.push_back(s.get());
  return out;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  // Reads the scene, so a pointer kept past its unload must not be passed in.
  if (!scene || !scene->m_loaded || scene == m_persistent.get()) {
    Log::Error("SetActiveScene: the scene is not loaded");
    return false;
  }
  m_activeScene = scene;
  return true;
}

// ---------------------------------------------------------------- loading

namespace {
// An operation for `name`: queued when `error` is empty, else already done with the error.
std::shared_ptr<AsyncOperation> Operation(std::string_view name, std::string error, const char* call) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  // A request refused here never raises `completed`, as nobody can have subscribed yet; callers
  // see isDone on return.
  if (!error.empty()) {
    op->error = std::move(error);
    op->isDone = true;
    Log::Error(std::string(call) + ": " + op->error);
  }
  return op;
}
}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = Operation(name, HasScene(name) ? "" : "no scene named '" + std::string(name) + "' is registered",
                      "LoadSceneAsync");
  // With sceneLoadFrames 3, a request made in frame 10 is due in frame 13. Zero or negative
  // settings count as 1.
  if (!op->isDone)
    m_loads.push_back({op, std::string(name), mode, false, m_world.FrameCount() + std::max(1, sceneLoadFrames)});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto op = Operation(name, GetSceneByName(name) ? "" : "no loaded scene named '" + std::string(name) + "'",
                      "UnloadSceneAsync");
  // The mode only fills the field: ProcessLoads ignores it for unloads.
  if (!op->isDone)
    m_loads.push_back(
        {op, std::string(name), LoadSceneMode::Additive, true, m_world.FrameCount() + std::max(1, sceneLoadFrames)});
  return op;
}

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  std::string error;
  Scene* s = BuildScene(std::string(name), mode, &error);
  if (!s) Log::Error("LoadScene: " + error);
  return s;
}

Scene* SceneManager::BuildScene(const std::string& name, LoadSceneMode mode, std::string* error) {
  auto it = m_sceneBuilders.find(name);
  if (it == m_sceneBuilders.end()) {
    *error = "no scene named '" + name + "' is registered";
    return nullptr;
  }
  // A copy, so registering this name again during the build cannot replace the function that is
  // running.
  auto builder = it->second;
  if (mode == LoadSceneMode::Single) {
    // LoadedScenes returns its own list, which stays valid while UnloadScene erases from m_scenes.
    // An unknown name has returned by now, so it unloads nothing.
    for (Scene* s : LoadedScenes()) UnloadScene(*s);
    m_world.FlushDestroyed();
  }
  Scene& scene = NewScene(name);
  // Saved so that a builder that loads another scene gets its own scene back as the target for new
  // roots.
  Scene* outer = m_buildingScene;
  m_buildingScene = &scene;
  m_world.BeginBatch();
  bool ok = true;
  try {
    builder(scene);
  } catch (const std::exception& e) {
    *error = "scene '" + name + "' failed to build: " + e.what();
    ok = false;
  }
  // Set before the batch ends, so code run by EndBatch can find the scene by name; roots created
  // there still land in this scene.
  scene.m_loaded = true;
  m_world.EndBatch();
  m_buildingScene = outer;
  if (!ok) {
    UnloadScene(scene);
    m_world.FlushDestroyed();
    return nullptr;
  }
  // An additive load takes over as active only when there is no active scene. Listeners of
  // sceneLoaded see the final choice.
  if (mode == LoadSceneMode::Single || !m_activeScene) m_activeScene = &scene;
  sceneLoaded.Invoke(scene, mode);
  return &scene;
}

void SceneManager::UnloadScene(Scene& scene) {
  // Destroying objects can lead back here for the same scene; the second call does nothing.
  if (scene.m_unloading) return;
  scene.m_unloading = true;
  // A copy, because destroying roots can change the scene's own list.
  auto roots = scene.m_roots;
  for (GameObject* go : roots) m_world.Destroy(go);
  m_world.FlushDestroyed();
  bool wasLoaded = scene.m_loaded;
  scene.m_loaded = false;
  if (m_activeScene == &scene) {
    m_activeScene = nullptr;
    for (auto& s : m_scenes)
      if (s->m_loaded) {
        m_activeScene = s.get();
        break;
      }
  }
  if (wasLoaded && &scene != m_persistent.get()) sceneUnloaded.Invoke(scene);
  // Frees the scene, so `scene` is dangling from here on. The persistent scene is not in m_scenes
  // and survives.
  std::erase_if(m_scenes, [&](const auto& s) { return s.get() == &scene; });
}

void SceneManager::ProcessLoads() {
  // Fixed at the start, so requests queued by builders or listeners during this pass wait for a
  // later one.
  size_t count = m_loads.size();
  for (size_t i = 0; i < count && i < m_loads.size(); ++i) {
    if (m_loads[i].dueFrame > m_world.FrameCount()) continue;
    // Copied and erased before it runs, since a builder may grow m_loads and move its elements.
    // For A due, B not due, C due: A runs at 0, i steps back and returns to 0, B is skipped, and C
    // runs at 1.
    PendingLoad load = m_loads[i];
    m_loads.erase(m_loads.begin() + static_cast<std::ptrdiff_t>(i));
    --i;
    --count;
    if (load.unload) {
      if (Scene* s = GetSceneByName(load.name)) UnloadScene(*s);
      else load.op->error = "scene '" + load.name + "' was already unloaded";
    } else if (!BuildScene(load.name, load.mode, &load.op->error)) {
      Log::Error("LoadSceneAsync: " + load.op->error);
    }
    load.op->progress = 1.0f;
    load.op->isDone = true;
    load.op->completed.Invoke(*load.op);
  }
}

}  // namespace Orv::Engine
