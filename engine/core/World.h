#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectIndex.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeId.h"

namespace Orv::Engine {

// Places in the frame where engine systems (physics, animation, interface, audio) hook in.
enum class FramePhase {
  BeginFrame,    // after time advanced, before Start: input backends poll here
  FixedStep,     // after every component's FixedUpdate, once per fixed step: physics
  AfterUpdate,   // after Update, timed calls and routines: animators advance and fire events
  AfterLate,     // after LateUpdate: camera rig, interface layout
  EndFrame,      // after end-of-frame routines, before scene loads complete and objects die
};

// The running game: objects and their life cycle, time and the frame loop, composing the
// scheduler (timed calls, routines), the scenes and the find index. One is current at a time;
// game code reaches it through static helpers (GameObject::Create, Time, ...).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current() {
    if (!s_current) NoWorld();
    return *s_current;
  }
  static bool HasCurrent() { return s_current != nullptr; }
  // True while the world is being destroyed: engine systems stay quiet about what ends then.
  bool TearingDown() const { return m_tearingDown; }
  // The game asked to end (Application::Quit): the front end stops stepping this world. A new
  // world starts without the request.
  void RequestQuit() { m_quitRequested = true; }
  bool QuitRequested() const { return m_quitRequested; }

  // ---- Frame loop ----
  // Runs one frame of `frameSeconds` real time.
  void Step(float frameSeconds);
  int64_t FrameCount() const { return m_frameCount; }

  // ---- Time ----
  float deltaTime() const { return m_inFixed ? fixedDeltaTime : m_deltaTime; }
  float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
  // The real time this frame was stepped with, before a long frame is cut (what a replay steps).
  float frameSeconds() const { return m_frameSeconds; }
  float timeScale() const { return m_timeScale; }
  void SetTimeScale(float scale);
  double GameTime() const { return m_gameTime; }
  double UnscaledTime() const { return m_unscaledTime; }
  double RealTime() const { return m_realTime; }
  float fixedDeltaTime = 0.02f;
  // Frames longer than this are cut to it, so a stall does not explode the simulation.
  float maximumDeltaTime = 1.0f / 3.0f;

  // ---- Objects ----
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Deferred to the end of the frame; the object is deactivated at once.
  void Destroy(Object* object);
  void Destroy(Object* object, float delay);
  // Runs the deferred destruction now (used between frames, e.g. by tests and teardown).
  void FlushDestroyed();
  // Keeps a root object (or the root of the given one) alive across single scene loads.
  void DontDestroyOnLoad(GameObject& object) { m_scenes.DontDestroyOnLoad(object); }

  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  GameObject* FindByName(std::string_view name) const;
  // First active and enabled component of type T in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // Counts every change of a transform's local placement or parent in this world; see
  // Transform::ChangeStamp.
  uint64_t TransformClock() const { return m_transformClock; }

  // ---- Timed calls and routines ----
  Scheduler& scheduler() { return m_scheduler; }
  const Scheduler& scheduler() const { return m_scheduler; }

  // ---- Scenes and templates (the scene manager's, named here for game code) ----
  SceneManager& scenes() { return m_scenes; }
  const SceneManager& scenes() const { return m_scenes; }
  void RegisterScene(std::string name, SceneBuilder builder) { m_scenes.RegisterScene(std::move(name), std::move(builder)); }
  bool HasScene(std::string_view name) const { return m_scenes.HasScene(name); }
  void RegisterPrefab(std::string name, PrefabBuilder builder) {
    m_scenes.RegisterPrefab(std::move(name), std::move(builder));
  }
  bool HasPrefab(std::string_view name) const { return m_scenes.HasPrefab(name); }
  GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr) {
    return m_scenes.Instantiate(prefab, parent);
  }
  GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    return m_scenes.Instantiate(prefab, position, rotation, parent);
  }
  GameObject* Instantiate(std::string_view prefab, Vector3 position, Transform* parent = nullptr) {
    return m_scenes.Instantiate(prefab, position, parent);
  }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return m_scenes.LoadSceneAsync(name, mode);
  }
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name) { return m_scenes.UnloadSceneAsync(name); }
  Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode) { return m_scenes.LoadSceneNow(name, mode); }
  Scene* ActiveScene() const { return m_scenes.ActiveScene(); }
  bool SetActiveScene(Scene* scene) { return m_scenes.SetActiveScene(scene); }
  Scene* GetSceneByName(std::string_view name) const { return m_scenes.GetSceneByName(name); }
  std::vector<Scene*> LoadedScenes() const { return m_scenes.LoadedScenes(); }
  Scene& PersistentScene() { return m_scenes.PersistentScene(); }

  // Runs `fn` at `phase` every frame; lower order first.
  void AddPhaseHook(FramePhase phase, std::function<void()> fn, int order = 0);

  // Engine systems kept once per world (audio mixer, camera brain, tweens...): made on first use,
  // from `T(World&)` when T has that constructor, and destroyed with the world, last made first,
  // after its objects are gone.
  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  // Objects created between Begin and End get Awake and OnEnable only at the outermost End,
  // once every component of the batch exists.
  void BeginBatch() { ++m_batchDepth; }
  void EndBatch();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  template <class T>
  T& MakeSystem();
  void OnComponentAttached(Component& c);
  // Runs Awake now, or queues it for the end of the open batch; false when queued.
  bool WakeOrDefer(Component& c);
  void RefreshObject(GameObject& go);
  void RefreshComponent(Component& c);
  void SetHierarchyActive(GameObject& go, bool parentActive);
  void MarkDestroying(GameObject& go);
  void DestroyNow(GameObject& go);
  void RunStarts();
  void RunFixedSteps();
  // A started component in a per-frame list, with its class's hook for that list.
  struct FrameEntry {
    Component* component;
    void (*call)(Component&);
  };
  // Puts a started component into a per-frame list, by (order, creation).
  static void InsertByOrder(std::vector<FrameEntry>& list, FrameEntry entry);
  // Calls the hook of each live component of a per-frame list, in the list's order.
  void RunPass(const std::vector<FrameEntry>& list, const char* what);
  template <bool FetchAhead>
  void RunEntries(const FrameEntry* entries, size_t n, const char* what);
  void RunHooks(FramePhase phase);
  void Retag(GameObject& go, std::string tag);

  [[noreturn]] static void NoWorld();
  static World* s_current;
  World* m_previous = nullptr;

  int64_t m_frameCount = 0;
  float m_deltaTime = 0.0f;
  float m_unscaledDeltaTime = 0.0f;
  float m_frameSeconds = 0.0f;
  float m_timeScale = 1.0f;
  double m_gameTime = 0.0;
  double m_unscaledTime = 0.0;
  double m_realTime = 0.0;
  double m_fixedAccumulator = 0.0;
  bool m_inFixed = false;

  uint64_t m_nextSeq = 1;
  uint64_t m_transformClock = 0;
  std::vector<std::unique_ptr<GameObject>> m_objects;
  // The started components whose class overrides FixedUpdate, Update, LateUpdate: one list per
  // hook, each by (order, creation), so a pass reads only what it calls.
  std::vector<FrameEntry> m_fixedUpdates;
  std::vector<FrameEntry> m_updates;
  std::vector<FrameEntry> m_lateUpdates;
  std::vector<Component*> m_startQueue;
  std::vector<Component*> m_batchAwake;
  int m_batchDepth = 0;
  bool m_pendingDestroy = false;

  Scheduler m_scheduler{*this};
  SceneManager m_scenes{*this};
  ObjectIndex m_index;

  struct Hook {
    int order;
    uint64_t seq;
    std::function<void()> fn;
  };
  std::map<FramePhase, std::vector<Hook>> m_hooks;
  std::vector<std::pair<uint32_t, std::shared_ptr<void>>> m_systems;  // (TypeId, system), as made
  std::vector<void*> m_systemOfType;  // by TypeId: that type's system, or null
  bool m_tearingDown = false;
  bool m_quitRequested = false;
};

template <class T>
T& World::System() {
  if (T* found = FindSystem<T>()) return *found;
  return MakeSystem<T>();
}

template <class T>
T& World::MakeSystem() {
  std::shared_ptr<T> made;
  if constexpr (std::is_constructible_v<T, World&>) made = std::make_shared<T>(*this);
  else made = std::make_shared<T>();
  T& ref = *made;
  const uint32_t id = TypeId<T>();
  if (m_systemOfType.size() <= id) m_systemOfType.resize(id + 1, nullptr);
  m_systemOfType[id] = &ref;
  m_systems.emplace_back(id, std::move(made));
  return ref;
}

template <class T>
T* World::FindSystem() const {
  const uint32_t id = TypeId<T>();
  return id < m_systemOfType.size() ? static_cast<T*>(m_systemOfType[id]) : nullptr;
}

namespace Detail {
// What a find of components counts: on a live object of a loaded scene, and enabled on an
// active object unless inactive ones are included.
inline bool Findable(const Component& c, bool includeInactive) {
  const GameObject& go = c.gameObject();
  if (go.IsDestroying() || !go.scene().isLoaded()) return false;
  return includeInactive ? !c.IsDestroying() : c.isActiveAndEnabled();
}
}  // namespace Detail

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  m_index.ForEach<T>([&](T& t, const Component& c) {
    if (!Detail::Findable(c, includeInactive)) return false;
    found = &t;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  m_index.ForEach<T>([&](T& t, const Component& c) {
    if (Detail::Findable(c, includeInactive)) out.push_back(&t);
    return false;
  });
  return out;
}

// Read-only time for game code, from the current world.
namespace Time {
inline float deltaTime() { return World::Current().deltaTime(); }
inline float unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
inline float fixedDeltaTime() { return World::Current().fixedDeltaTime; }
inline float timeScale() { return World::Current().timeScale(); }
inline void SetTimeScale(float s) { World::Current().SetTimeScale(s); }
inline float time() { return static_cast<float>(World::Current().GameTime()); }
inline float unscaledTime() { return static_cast<float>(World::Current().UnscaledTime()); }
inline float realtimeSinceStartup() { return static_cast<float>(World::Current().RealTime()); }
inline int64_t frameCount() { return World::Current().FrameCount(); }
}  // namespace Time

// Destroys an object or component at the end of the frame.
inline void Destroy(Object* object) { World::Current().Destroy(object); }
inline void Destroy(Object* object, float delay) { World::Current().Destroy(object, delay); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace Orv::Engine
