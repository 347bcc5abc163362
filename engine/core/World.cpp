#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"

namespace Orv::Engine {

World* World::s_current = nullptr;

namespace {
// Exceptions from game code end the call that raised them, never the frame.
template <class F>
void Guarded(const Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of '" + c.gameObject().name() + "' threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of '" + c.gameObject().name() + "' threw an unknown exception");
  }
}

bool ByOrder(const Component* a, const Component* b) {
  int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  return oa != ob ? oa < ob : a->CreationIndex() < b->CreationIndex();
}
}  // namespace

World::World() : m_previous(s_current), m_persistent(std::make_unique<Scene>()) {
  s_current = this;
  m_persistent->m_name = "DontDestroyOnLoad";
  m_persistent->m_id = m_nextSceneId++;
  m_persistent->m_loaded = true;
  m_activeScene = &NewScene("Untitled");
  m_activeScene->m_loaded = true;
}

World::~World() {
  // Tear down like an unload: everything disabled, then destroyed.
  m_tearingDown = true;
  for (auto& r : m_routines)
    if (r->root) r->root.destroy();
  m_routines.clear();
  while (!m_scenes.empty()) UnloadScene(*m_scenes.back());
  UnloadScene(*m_persistent);
  m_calls.clear();
  m_objects.clear();
  while (!m_systems.empty()) {
    auto last = std::move(m_systems.back().second);  // its destructor may still reach the world
    m_systems.pop_back();
    last.reset();
  }
  s_current = m_previous;
}

World& World::Current() {
  if (!s_current) {
    std::fputs("fatal: no World exists; create one before using scene objects\n", stderr);
    std::abort();
  }
  return *s_current;
}
bool World::HasCurrent() { return s_current != nullptr; }

void World::SetTimeScale(float scale) {
  if (!(scale >= 0.0f) || std::isinf(scale)) {
    Log::Error("Time scale must be a finite value of 0 or more; kept " + std::to_string(m_timeScale));
    return;
  }
  m_timeScale = scale;
}

// ---------------------------------------------------------------- objects

Scene& World::NewScene(std::string name) {
  auto s = std::make_unique<Scene>();
  s->m_name = std::move(name);
  s->m_id = m_nextSceneId++;
  m_scenes.push_back(std::move(s));
  return *m_scenes.back();
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject& go = *owned;
  go.m_name = std::move(name);
  go.m_seq = m_nextSeq++;
  go.m_world = this;
  m_objects.push_back(std::move(owned));
  auto t = std::make_unique<Transform>();
  t->m_gameObject = &go;
  t->m_world = this;
  t->m_seq = m_nextSeq++;
  t->m_awake = true;
  go.m_transform = t.get();
  go.m_components.push_back(std::move(t));
  if (parent) {
    go.m_transform->m_parent = parent;
    parent->m_children.push_back(go.m_transform);
    go.m_scene = &parent->gameObject().scene();
  } else {
    Scene* scene = m_buildingScene ? m_buildingScene : m_activeScene;
    if (!scene) {
      scene = &NewScene("Untitled");
      scene->m_loaded = true;
      m_activeScene = scene;
    }
    AddRoot(*scene, go);
  }
  bool active = !parent || parent->gameObject().activeInHierarchy();
  go.m_activeInHierarchy = active;
  go.m_transform->m_live = active;
  // A child of an object being destroyed goes with it, never outliving its parent.
  if (parent && parent->gameObject().IsDestroying()) Destroy(&go);
  return go;
}

void World::AddRoot(Scene& scene, GameObject& go) {
  go.m_scene = &scene;
  scene.m_roots.push_back(&go);
  MoveToScene(go, scene);
}

void World::RemoveRoot(GameObject& go) {
  if (go.m_scene) std::erase(go.m_scene->m_roots, &go);
}

void World::MoveToScene(GameObject& go, Scene& scene) {
  go.m_scene = &scene;
  for (Transform* child : go.transform().m_children) MoveToScene(child->gameObject(), scene);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (&root != &object)
    Log::Warning("DontDestroyOnLoad works on root objects; keeping '" + root.name() + "', the root of '" +
                 object.name() + "'");
  if (root.m_scene == m_persistent.get()) return;
  RemoveRoot(root);
  AddRoot(*m_persistent, root);
}

void World::OnComponentAttached(Component& c) {
  c.m_seq = m_nextSeq++;
  GameObject& go = c.gameObject();
  if (go.IsDestroying()) c.MarkDestroying();
  if (!go.activeInHierarchy()) return;  // Awake waits for the first activation
  if (WakeOrDefer(c)) RefreshComponent(c);
}

bool World::WakeOrDefer(Component& c) {
  if (c.m_awake) return true;
  if (m_batchDepth > 0) {
    if (!c.m_pendingAwake) {
      c.m_pendingAwake = true;
      m_batchAwake.push_back(&c);
    }
    return false;
  }
  c.m_awake = true;
  Guarded(c, "Awake", [&] { c.Awake(); });
  return true;
}

void World::EndBatch() {
  if (m_batchDepth == 0 || --m_batchDepth > 0) return;
  // Awake (then OnEnable) in creation order, once the whole batch exists.
  std::vector<Component*> batch;
  batch.swap(m_batchAwake);
  for (Component* c : batch) {
    c->m_pendingAwake = false;
    if (c->IsDestroying() || !c->gameObject().activeInHierarchy() || c->m_awake) continue;
    WakeOrDefer(*c);
    RefreshComponent(*c);
  }
}

void World::RefreshComponent(Component& c) {
  GameObject& go = c.gameObject();
  bool want = c.m_awake && c.m_enabled && go.activeInHierarchy() && !c.IsDestroying();
  if (want == c.m_live) return;
  c.m_live = want;
  if (want) {
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    if (c.m_steps && !c.m_started && !c.m_startQueued && c.m_live) {
      c.m_startQueued = true;
      m_startQueue.push_back(&c);
    }
  } else {
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::SetHierarchyActive(GameObject& go, bool parentActive) {
  bool now = parentActive && go.m_activeSelf && !go.IsDestroying();
  if (now == go.m_activeInHierarchy) return;
  go.m_activeInHierarchy = now;
  auto& comps = go.m_components;
  for (size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (now && !c.IsDestroying() && !WakeOrDefer(c)) continue;
    RefreshComponent(c);
    if (!now) StopRoutines(c);
  }
  // Children follow this object's state at the time, even if a hook above changed it again.
  auto children = go.transform().m_children;
  for (Transform* child : children) SetHierarchyActive(child->gameObject(), go.m_activeInHierarchy);
}

void World::MarkDestroying(GameObject& go) {
  go.MarkDestroying();
  for (auto& c : go.m_components) c->MarkDestroying();
  for (Transform* child : go.transform().m_children) MarkDestroying(child->gameObject());
}

void World::Destroy(Object* object) {
  if (!object || object->IsDestroying()) return;
  m_pendingDestroy = true;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    bool wasActive = go->activeInHierarchy();
    MarkDestroying(*go);
    if (wasActive) {
      go->m_activeInHierarchy = true;  // force the deactivation pass below to run
      SetHierarchyActive(*go, false);
    }
    for (auto& c : go->m_components) StopRoutines(*c);
    return;
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("A transform cannot be destroyed on its own; destroy its object '" + c->name() + "' instead");
    m_pendingDestroy = false;
    return;
  }
  c->MarkDestroying();
  RefreshComponent(*c);
  StopRoutines(*c);
  CancelCalls(*c, {}, true);
}

void World::Destroy(Object* object, float delay) {
  if (!object) return;
  if (!(delay > 0.0f)) return Destroy(object);
  // An ownerless timed call: it dies with nothing but fires only while the object lives.
  auto life = object->Life();
  double due = m_gameTime + delay;
  m_calls.emplace(std::make_pair(due, m_nextSeq++),
                  TimedCall{nullptr, life, "Destroy", 0.0, [this, life] {
                              if (life->object) Destroy(life->object);
                            }});
}

void World::FlushDestroyed() {
  while (m_pendingDestroy) {
    m_pendingDestroy = false;
    // OnDestroy for everything marked, parents before children, components in order.
    std::vector<GameObject*> dying;
    for (auto& go : m_objects)
      if (go->IsDestroying()) dying.push_back(go.get());
    for (GameObject* go : dying)
      for (size_t i = 0; i < go->m_components.size(); ++i) {
        Component& c = *go->m_components[i];
        if (c.m_awake) {
          c.m_awake = false;
          Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
      }
    // Single components destroyed on living objects.
    for (auto& go : m_objects) {
      if (go->IsDestroying()) continue;
      for (size_t i = 0; i < go->m_components.size(); ++i) {
        Component& c = *go->m_components[i];
        if (c.IsDestroying() && c.m_awake) {
          c.m_awake = false;
          Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
      }
    }
    if (m_pendingDestroy) continue;  // OnDestroy destroyed more: mark them before freeing

    auto dead = [](const Component* c) { return c->IsDestroying(); };
    std::erase_if(m_behaviours, dead);
    std::erase_if(m_startQueue, dead);
    std::erase_if(m_batchAwake, dead);
    for (auto it = m_calls.begin(); it != m_calls.end();)
      it = (it->second.owner && it->second.owner->IsDestroying()) ? m_calls.erase(it) : std::next(it);
    for (GameObject* go : dying) {
      Transform* p = go->transform().m_parent;
      if (p && !p->gameObject().IsDestroying()) std::erase(p->m_children, go->m_transform);
      else if (!p) RemoveRoot(*go);
    }
    for (auto& go : m_objects) {
      if (go->IsDestroying()) continue;
      std::erase_if(go->m_components, [](const auto& c) { return c->IsDestroying(); });
    }
    std::erase_if(m_objects, [](const auto& go) { return go->IsDestroying(); });
  }
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& go : m_objects)
    if (go->activeInHierarchy() && go->tag() == tag && go->scene().isLoaded()) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& go : m_objects)
    if (go->activeInHierarchy() && go->tag() == tag && go->scene().isLoaded()) out.push_back(go.get());
  return out;
}

GameObject* World::FindByName(std::string_view name) const {
  for (const auto& go : m_objects)
    if (go->activeInHierarchy() && go->name() == name && go->scene().isLoaded()) return go.get();
  return nullptr;
}

// ---------------------------------------------------------------- frame loop

void World::AddPhaseHook(FramePhase phase, std::function<void()> fn, int order) {
  auto& list = m_hooks[phase];
  list.push_back({order, m_nextSeq++, std::move(fn)});
  std::stable_sort(list.begin(), list.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
}

void World::RunHooks(FramePhase phase) {
  auto it = m_hooks.find(phase);
  if (it == m_hooks.end()) return;
  for (size_t i = 0; i < it->second.size(); ++i) {
    try {
      it->second[i].fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("engine system threw: ") + e.what());
    }
  }
}

void World::Step(float frameSeconds) {
  if (!(frameSeconds >= 0.0f) || std::isinf(frameSeconds)) frameSeconds = 0.0f;
  ++m_frameCount;
  m_unscaledDeltaTime = std::min(frameSeconds, maximumDeltaTime);
  m_deltaTime = m_unscaledDeltaTime * m_timeScale;
  m_gameTime += m_deltaTime;
  m_unscaledTime += m_unscaledDeltaTime;
  m_realTime += frameSeconds;

  RunHooks(FramePhase::BeginFrame);
  RunStarts();
  RunFixedSteps();

  for (size_t i = 0, n = m_behaviours.size(); i < n; ++i) {
    Component* c = m_behaviours[i];
    if (c->m_live) Guarded(*c, "Update", [c] { c->Update(); });
  }
  RunTimedCalls();
  RunRoutines(RoutineWait::Kind::Frame, RoutineWait::Kind::Frame, true);
  RunHooks(FramePhase::AfterUpdate);
  for (size_t i = 0, n = m_behaviours.size(); i < n; ++i) {
    Component* c = m_behaviours[i];
    if (c->m_live) Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
  }
  RunHooks(FramePhase::AfterLate);
  RunRoutines(RoutineWait::Kind::EndOfFrame, RoutineWait::Kind::EndOfFrame, false);
  RunHooks(FramePhase::EndFrame);
  ProcessLoads();
  FlushDestroyed();
}

void World::RunStarts() {
  for (size_t i = 0; i < m_startQueue.size(); ++i) {
    Component* c = m_startQueue[i];
    c->m_startQueued = false;
    if (!c->m_live || c->m_started) continue;  // disabled again before its first frame
    c->m_started = true;
    Guarded(*c, "Start", [c] { c->Start(); });
    auto at = std::upper_bound(m_behaviours.begin(), m_behaviours.end(), c, ByOrder);
    m_behaviours.insert(at, c);
  }
  m_startQueue.clear();
}

void World::RunFixedSteps() {
  m_fixedAccumulator += m_deltaTime;
  // Never owe more steps than the longest allowed frame needs.
  double cap = static_cast<double>(maximumDeltaTime) * std::max(1.0f, m_timeScale) + fixedDeltaTime;
  m_fixedAccumulator = std::min(m_fixedAccumulator, cap);
  if (!(fixedDeltaTime > 0.0f)) return;
  while (m_fixedAccumulator >= fixedDeltaTime) {
    m_fixedAccumulator -= fixedDeltaTime;
    m_inFixed = true;
    for (size_t i = 0, n = m_behaviours.size(); i < n; ++i) {
      Component* c = m_behaviours[i];
      if (c->m_live) Guarded(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
    RunHooks(FramePhase::FixedStep);
    RunRoutines(RoutineWait::Kind::FixedStep, RoutineWait::Kind::FixedStep, false);
    m_inFixed = false;
  }
}

// ---------------------------------------------------------------- timed calls

void World::ScheduleCall(Component& owner, std::string method, double delay, double interval,
                         std::function<void()> fn) {
  if (owner.IsDestroying()) return;
  if (!(delay >= 0.0)) delay = 0.0;
  m_calls.emplace(std::make_pair(m_gameTime + delay, m_nextSeq++),
                  TimedCall{&owner, owner.Life(), std::move(method), interval, std::move(fn)});
}

void World::CancelCalls(const Component& owner, std::string_view method, bool all) {
  if (m_firing && m_firing->owner == &owner && (all || m_firing->method == method)) m_firingCancelled = true;
  for (auto it = m_calls.begin(); it != m_calls.end();)
    it = (it->second.owner == &owner && (all || it->second.method == method)) ? m_calls.erase(it) : std::next(it);
}

bool World::HasCall(const Component& owner, std::string_view method, bool any) const {
  if (m_firing && !m_firingCancelled && m_firing->interval > 0.0 && m_firing->owner == &owner &&
      (any || m_firing->method == method))
    return true;
  for (const auto& [key, call] : m_calls)
    if (call.owner == &owner && (any || call.method == method)) return true;
  return false;
}

void World::RunTimedCalls() {
  while (!m_calls.empty() && m_calls.begin()->first.first <= m_gameTime) {
    // The call leaves the queue while it runs; a repeating one goes back unless it was cancelled.
    auto node = m_calls.extract(m_calls.begin());
    TimedCall& call = node.mapped();
    if (!call.life->object || (call.owner && call.owner->IsDestroying())) continue;
    m_firing = &call;
    m_firingCancelled = false;
    if (call.fn) {
      if (call.owner) Guarded(*call.owner, call.method.c_str(), call.fn);
      else call.fn();
    } else if (!call.owner->CallMessage(call.method)) {
      Log::Error("Timed call '" + call.method + "' on '" + call.owner->name() + "' has no handler of that name");
    }
    m_firing = nullptr;
    if (call.interval > 0.0 && !m_firingCancelled && call.life->object && !call.owner->IsDestroying()) {
      node.key() = {node.key().first + call.interval, m_nextSeq++};
      m_calls.insert(std::move(node));
    }
  }
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  if (!routine) return 0;
  if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) {
    Log::Error("Routine not started: '" + owner.name() + "' is inactive");
    return 0;
  }
  auto e = std::make_unique<RoutineEntry>();
  e->id = m_nextRoutine++;
  e->owner = &owner;
  e->life = owner.Life();
  e->root = routine.Release();
  e->state = std::make_unique<RoutineState>();
  e->root.promise().state = e->state.get();
  e->state->leaf = e->root;
  RoutineEntry& ref = *e;
  m_routines.push_back(std::move(e));
  Resume(ref);
  return ref.id;
}

void World::Resume(RoutineEntry& e) {
  e.running = true;
  e.state->leaf.resume();
  e.running = false;
  if (e.root.done() || e.stopped) {
    if (e.root.done() && e.root.promise().error) {
      try {
        std::rethrow_exception(e.root.promise().error);
      } catch (const std::exception& ex) {
        Log::Error("Routine of '" + (e.life->object ? e.owner->name() : std::string("?")) + "' threw: " + ex.what());
      } catch (...) {
        Log::Error("Routine threw an unknown exception");
      }
    }
    e.root.destroy();
    e.root = {};
    e.stopped = true;
    m_routinesDirty = true;
  }
}

bool World::Ready(const RoutineEntry& e, bool anyTimed, RoutineWait::Kind a, RoutineWait::Kind b) const {
  const RoutineWait& w = e.state->wait;
  if (!anyTimed) return w.kind == a || w.kind == b;
  if (e.state->waitFrame >= m_frameCount) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::Seconds: return m_gameTime >= w.until;
    case RoutineWait::Kind::Realtime: return m_realTime >= w.until;
    case RoutineWait::Kind::Until: return !w.condition || w.condition();
    case RoutineWait::Kind::Async: return !w.operation || w.operation->isDone;
    default: return false;
  }
}

void World::RunRoutines(RoutineWait::Kind a, RoutineWait::Kind b, bool anyTimed) {
  for (size_t i = 0, n = m_routines.size(); i < n; ++i) {
    RoutineEntry& e = *m_routines[i];
    if (e.stopped || !e.life->object) continue;
    bool ready = false;
    try {
      ready = Ready(e, anyTimed, a, b);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Routine wait condition threw: ") + ex.what());
      StopRoutine(*e.owner, e.id);
      continue;
    }
    if (ready) Resume(e);
  }
  if (m_routinesDirty) {
    std::erase_if(m_routines, [](const auto& e) { return e->stopped && !e->running; });
    m_routinesDirty = false;
  }
}

void World::StopRoutine(const Component& owner, RoutineId id) {
  for (auto& e : m_routines) {
    if (e->id != id || e->owner != &owner || e->stopped) continue;
    e->stopped = true;
    m_routinesDirty = true;
    if (!e->running && e->root) {
      e->root.destroy();
      e->root = {};
    }
  }
}

void World::StopRoutines(const Component& owner) {
  for (auto& e : m_routines)
    if (e->owner == &owner && !e->stopped) StopRoutine(owner, e->id);
}

std::size_t World::RoutineCount() const {
  std::size_t n = 0;
  for (const auto& e : m_routines)
    if (!e->stopped) ++n;
  return n;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder builder) { m_sceneBuilders[std::move(name)] = std::move(builder); }
bool World::HasScene(std::string_view name) const { return m_sceneBuilders.count(std::string(name)) > 0; }
void World::RegisterPrefab(std::string name, PrefabBuilder builder) { m_prefabs[std::move(name)] = std::move(builder); }
bool World::HasPrefab(std::string_view name) const { return m_prefabs.count(std::string(name)) > 0; }

GameObject* World::Instantiate(std::string_view prefab, Transform* parent) { return Build(prefab, parent, nullptr); }

GameObject* World::Instantiate(std::string_view prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  return Build(prefab, parent, [&](GameObject& go) { go.transform().SetPositionAndRotation(position, rotation); });
}

GameObject* World::Instantiate(std::string_view prefab, Vector3 position, Transform* parent) {
  return Build(prefab, parent, [&](GameObject& go) { go.transform().SetPosition(position); });
}

GameObject* World::Build(std::string_view prefab, Transform* parent, const std::function<void(GameObject&)>& place) {
  auto it = m_prefabs.find(std::string(prefab));
  if (it == m_prefabs.end()) {
    Log::Error("Instantiate: no template named '" + std::string(prefab) + "'");
    return nullptr;
  }
  auto builder = it->second;  // the builder may register templates itself
  BeginBatch();
  GameObject& go = CreateObject(std::string(prefab), parent);
  try {
    builder(go);
    if (place) place(go);
  } catch (const std::exception& e) {
    Log::Error("Template '" + std::string(prefab) + "' failed to build: " + e.what());
    Destroy(&go);
  }
  EndBatch();
  return go.IsDestroying() ? nullptr : &go;
}

Scene* World::GetSceneByName(std::string_view name) const {
  for (const auto& s : m_scenes)
    if (s->m_name == name && s->m_loaded) return s.get();
  return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : m_scenes)
    if (s->m_loaded) out.push_back(s.get());
  return out;
}

bool World::SetActiveScene(Scene* scene) {
  if (!scene || !scene->m_loaded || scene == m_persistent.get()) {
    Log::Error("SetActiveScene: the scene is not loaded");
    return false;
  }
  m_activeScene = scene;
  return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  if (!HasScene(name)) {
    op->error = "no scene named '" + std::string(name) + "' is registered";
    op->isDone = true;
    Log::Error("LoadSceneAsync: " + op->error);
    return op;
  }
  m_loads.push_back({op, std::string(name), mode, false, m_frameCount + std::max(1, sceneLoadFrames)});
  return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  if (!GetSceneByName(name)) {
    op->error = "no loaded scene named '" + std::string(name) + "'";
    op->isDone = true;
    Log::Error("UnloadSceneAsync: " + op->error);
    return op;
  }
  m_loads.push_back({op, std::string(name), LoadSceneMode::Additive, true, m_frameCount + std::max(1, sceneLoadFrames)});
  return op;
}

Scene* World::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  std::string error;
  Scene* s = BuildScene(std::string(name), mode, &error);
  if (!s) Log::Error("LoadScene: " + error);
  return s;
}

Scene* World::BuildScene(const std::string& name, LoadSceneMode mode, std::string* error) {
  auto it = m_sceneBuilders.find(name);
  if (it == m_sceneBuilders.end()) {
    *error = "no scene named '" + name + "' is registered";
    return nullptr;
  }
  auto builder = it->second;
  if (mode == LoadSceneMode::Single) {
    for (Scene* s : LoadedScenes()) UnloadScene(*s);
    FlushDestroyed();
  }
  Scene& scene = NewScene(name);
  Scene* outer = m_buildingScene;
  m_buildingScene = &scene;
  BeginBatch();
  bool ok = true;
  try {
    builder(scene);
  } catch (const std::exception& e) {
    *error = "scene '" + name + "' failed to build: " + e.what();
    ok = false;
  }
  scene.m_loaded = true;
  EndBatch();
  m_buildingScene = outer;
  if (!ok) {
    UnloadScene(scene);
    FlushDestroyed();
    return nullptr;
  }
  if (mode == LoadSceneMode::Single || !m_activeScene) m_activeScene = &scene;
  sceneLoaded.Invoke(scene, mode);
  return &scene;
}

void World::UnloadScene(Scene& scene) {
  if (scene.m_unloading) return;
  scene.m_unloading = true;
  auto roots = scene.m_roots;
  for (GameObject* go : roots) Destroy(go);
  FlushDestroyed();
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
  std::erase_if(m_scenes, [&](const auto& s) { return s.get() == &scene; });
}

void World::ProcessLoads() {
  size_t count = m_loads.size();
  for (size_t i = 0; i < count && i < m_loads.size(); ++i) {
    if (m_loads[i].dueFrame > m_frameCount) continue;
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
