#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace Orv::Engine {

// Places in the frame where engine systems (physics, animation, interface, audio) hook in.
enum class FramePhase {
  BeginFrame,    // after time advanced, before Start: input backends poll here
  FixedStep,     // after every component's FixedUpdate, once per fixed step: physics
  AfterUpdate,   // after Update, timed calls and routines: animators advance and fire events
  AfterLate,     // after LateUpdate: camera rig, interface layout
  EndFrame,      // after end-of-frame routines, before scene loads complete and objects die
};

// The running game: scenes, objects, time and the frame loop. One is current at a time; game
// code reaches it through static helpers (GameObject::Create, Time, ...).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();
  // True while the world is being destroyed: engine systems stay quiet about what ends then.
  bool TearingDown() const { return m_tearingDown; }

  // ---- Frame loop ----
  // Runs one frame of `frameSeconds` real time.
  void Step(float frameSeconds);
  int64_t FrameCount() const { return m_frameCount; }

  // ---- Time ----
  float deltaTime() const { return m_inFixed ? fixedDeltaTime : m_deltaTime; }
  float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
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
  void DontDestroyOnLoad(GameObject& object);

  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  GameObject* FindByName(std::string_view name) const;
  // First active and enabled component of type T in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // ---- Scenes and templates ----
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  void RegisterPrefab(std::string name, PrefabBuilder builder);
  bool HasPrefab(std::string_view name) const;
  GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr);
  // Placed at the world position and rotation before any of its components wakes.
  GameObject* Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  // Placed at `position` with the template's own rotation, before its components wake.
  GameObject* Instantiate(std::string_view prefab, Vector3 position, Transform* parent = nullptr);

  // Loads asynchronously: done at the end of the `sceneLoadFrames`-th frame that starts after
  // the request (so a request made during a frame is never done in that frame).
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  // Builds a scene at once (start-up and tests); nullptr and an error when it is unknown.
  Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode);
  int sceneLoadFrames = 1;

  Scene* ActiveScene() const { return m_activeScene; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(std::string_view name) const;
  // Loaded scenes in load order (the keep-across-loads scene is not among them).
  std::vector<Scene*> LoadedScenes() const;
  Scene& PersistentScene() { return *m_persistent; }

  Event<World, Scene&, LoadSceneMode> sceneLoaded;
  Event<World, Scene&> sceneUnloaded;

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

  // Scheduler entry points used by Component.
  void ScheduleCall(Component& owner, std::string method, double delay, double interval,
                    std::function<void()> fn);
  void CancelCalls(const Component& owner, std::string_view method, bool all);
  bool HasCall(const Component& owner, std::string_view method, bool any) const;
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const Component& owner, RoutineId id);
  void StopRoutines(const Component& owner);
  std::size_t RoutineCount() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  struct TimedCall {
    Component* owner;
    std::shared_ptr<LifeToken> life;
    std::string method;
    double interval;
    std::function<void()> fn;
  };
  struct RoutineEntry {
    RoutineId id;
    Component* owner;
    std::shared_ptr<LifeToken> life;
    Routine::Handle root;
    std::unique_ptr<RoutineState> state;
    bool running = false;
    bool stopped = false;
  };
  struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode;
    bool unload;
    int64_t dueFrame;
  };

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
  void RunTimedCalls();
  void RunRoutines(RoutineWait::Kind filterA, RoutineWait::Kind filterB, bool anyTimed);
  bool Ready(const RoutineEntry& e, bool anyTimed, RoutineWait::Kind a, RoutineWait::Kind b) const;
  void Resume(RoutineEntry& e);
  void Compact();
  void RunHooks(FramePhase phase);
  void ProcessLoads();
  GameObject* Build(std::string_view prefab, Transform* parent, const std::function<void(GameObject&)>& place);
  Scene* BuildScene(const std::string& name, LoadSceneMode mode, std::string* error);
  void UnloadScene(Scene& scene);
  Scene& NewScene(std::string name);
  void AddRoot(Scene& scene, GameObject& go);
  void RemoveRoot(GameObject& go);
  void MoveToScene(GameObject& go, Scene& scene);

  static World* s_current;
  World* m_previous = nullptr;

  int64_t m_frameCount = 0;
  float m_deltaTime = 0.0f;
  float m_unscaledDeltaTime = 0.0f;
  float m_timeScale = 1.0f;
  double m_gameTime = 0.0;
  double m_unscaledTime = 0.0;
  double m_realTime = 0.0;
  double m_fixedAccumulator = 0.0;
  bool m_inFixed = false;

  uint64_t m_nextSeq = 1;
  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<Component*> m_behaviours;  // started components, by (order, creation)
  std::vector<Component*> m_startQueue;
  std::vector<Component*> m_batchAwake;
  int m_batchDepth = 0;
  bool m_pendingDestroy = false;

  std::multimap<std::pair<double, uint64_t>, TimedCall> m_calls;
  TimedCall* m_firing = nullptr;
  bool m_firingCancelled = false;
  std::vector<std::unique_ptr<RoutineEntry>> m_routines;
  RoutineId m_nextRoutine = 1;
  bool m_routinesDirty = false;

  std::vector<std::unique_ptr<Scene>> m_scenes;
  std::unique_ptr<Scene> m_persistent;
  Scene* m_activeScene = nullptr;
  Scene* m_buildingScene = nullptr;
  uint64_t m_nextSceneId = 1;
  std::unordered_map<std::string, SceneBuilder> m_sceneBuilders;
  std::unordered_map<std::string, PrefabBuilder> m_prefabs;
  std::vector<PendingLoad> m_loads;

  struct Hook {
    int order;
    uint64_t seq;
    std::function<void()> fn;
  };
  std::map<FramePhase, std::vector<Hook>> m_hooks;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_systems;
  bool m_tearingDown = false;
};

template <class T>
T& World::System() {
  if (T* found = FindSystem<T>()) return *found;
  std::shared_ptr<T> made;
  if constexpr (std::is_constructible_v<T, World&>) made = std::make_shared<T>(*this);
  else made = std::make_shared<T>();
  T& ref = *made;
  m_systems.emplace_back(std::type_index(typeid(T)), std::move(made));
  return ref;
}

template <class T>
T* World::FindSystem() const {
  for (const auto& [type, system] : m_systems)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  return nullptr;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& go : m_objects) {
    if (go->IsDestroying() || !go->scene().isLoaded()) continue;
    for (const auto& c : go->Components()) {
      auto* t = dynamic_cast<T*>(c.get());
      if (t && (includeInactive ? !c->IsDestroying() : c->isActiveAndEnabled())) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& go : m_objects) {
    if (go->IsDestroying() || !go->scene().isLoaded()) continue;
    for (const auto& c : go->Components()) {
      auto* t = dynamic_cast<T*>(c.get());
      if (t && (includeInactive ? !c->IsDestroying() : c->isActiveAndEnabled())) out.push_back(t);
    }
  }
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
