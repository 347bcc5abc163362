#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace Orv::Engine {

class GameObject;
class Transform;
class World;

// A world's scenes: the registered scene builders and templates, the loaded scenes with the
// keep-across-loads one, and the loads and unloads in flight. Which scene holds which root
// object is kept here too.
class SceneManager {
 public:
  explicit SceneManager(World& world);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  // ---- Registry ----
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  void RegisterPrefab(std::string name, PrefabBuilder builder);
  bool HasPrefab(std::string_view name) const;
  GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr);
  // Placed at the world position and rotation before any of its components wakes.
  GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  // Placed at `position` with the template's own rotation, before its components wake.
  GameObject* Instantiate(std::string_view prefab, Vector3 position, Transform* parent = nullptr);

  // ---- Loading ----
  // Done at the end of the `sceneLoadFrames`-th frame that starts after the request (so a
  // request made during a frame is never done in that frame).
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  // Builds a scene at once (start-up and tests); nullptr and an error when it is unknown.
  Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode);
  int sceneLoadFrames = 1;

  // ---- Loaded scenes ----
  Scene* ActiveScene() const { return m_activeScene; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(std::string_view name) const;
  // Loaded scenes in load order (the keep-across-loads scene is not among them).
  std::vector<Scene*> LoadedScenes() const;
  Scene& PersistentScene() { return *m_persistent; }
  // Keeps a root object (or the root of the given one) alive across single scene loads.
  void DontDestroyOnLoad(GameObject& object);

  Event<SceneManager, Scene&, LoadSceneMode> sceneLoaded;
  Event<SceneManager, Scene&> sceneUnloaded;

 private:
  friend class World;
  friend class Transform;

  struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode;
    bool unload;
    int64_t dueFrame;
  };

  // The scene a new root object goes to: the one being built, else the active one.
  Scene& SceneForNewRoot();
  void AddRoot(Scene& scene, GameObject& go);
  void RemoveRoot(GameObject& go);
  // Drops the roots being destroyed from the scene's list, in one pass.
  void RemoveDestroyedRoots(Scene& scene);
  void MoveToScene(GameObject& go, Scene& scene);
  // Completes the loads and unloads that are due (end of the frame).
  void ProcessLoads();
  // Unloads everything, the keep-across-loads scene last (the world's teardown).
  void UnloadAll();

  Scene& NewScene(std::string name);
  GameObject* Build(std::string_view prefab, Transform* parent, const std::function<void(GameObject&)>& place);
  Scene* BuildScene(const std::string& name, LoadSceneMode mode, std::string* error);
  void UnloadScene(Scene& scene);

  World& m_world;
  std::vector<std::unique_ptr<Scene>> m_scenes;
  std::unique_ptr<Scene> m_persistent;
  Scene* m_activeScene = nullptr;
  Scene* m_buildingScene = nullptr;
  uint64_t m_nextSceneId = 1;
  std::unordered_map<std::string, SceneBuilder> m_sceneBuilders;
  // Found by any string without making one; shared, so a template re-registered while it builds
  // finishes with the builder it started with.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<const PrefabBuilder>, NameHash, std::equal_to<>> m_prefabs;
  std::vector<PendingLoad> m_loads;
};

}  // namespace Orv::Engine
