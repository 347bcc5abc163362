#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace Orv::Engine {

World* World::s_current = nullptr;

using Detail::Guarded;

World::World() : m_previous(s_current) { s_current = this; }

World::~World() {
  // Tear down like an unload: everything disabled, then destroyed.
  m_tearingDown = true;
  m_scheduler.DropRoutines();
  m_scenes.UnloadAll();
  m_scheduler.DropCalls();
  m_objects.clear();
  while (!m_systems.empty()) {
    auto last = std::move(m_systems.back());  // its destructor may still reach the world
    m_systems.pop_back();
    m_systemOfType[last.first] = nullptr;
    last.second.reset();
  }
  // Worlds may end in any order (a new game's world is made before the old one goes): unlink this
  // one from the chain of worlds made before, so no pointer to it survives.
  if (s_current == this) {
    s_current = m_previous;
  } else {
    for (World* w = s_current; w; w = w->m_previous) {
      if (w->m_previous == this) {
        w->m_previous = m_previous;
        break;
      }
    }
  }
}

void World::NoWorld() {
  std::fputs("fatal: no World exists; create one before using scene objects\n", stderr);
  std::abort();
}

void World::SetTimeScale(float scale) {
  if (!(scale >= 0.0f) || std::isinf(scale)) {
    Log::Error("Time scale must be a finite value of 0 or more; kept " + std::to_string(m_timeScale));
    return;
  }
  m_timeScale = scale;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject& go = *owned;
  go.m_name = std::move(name);
  go.m_seq = m_nextSeq++;
  go.m_world = this;
  m_objects.push_back(std::move(owned));
  Transform& t = go.m_transform;
  t.m_gameObject = &go;
  t.m_world = this;
  t.m_seq = m_nextSeq++;
  t.m_awake = true;
  t.m_clock = &m_transformClock;
  t.m_classId = TypeId<Transform>();
  m_index.AddComponent(t);
  go.m_components.push_back(&t);
  if (parent) {
    t.m_parent = parent;
    parent->m_children.push_back(&t);
    go.m_scene = &parent->gameObject().scene();
  } else {
    m_scenes.AddRoot(m_scenes.SceneForNewRoot(), go);
  }
  bool active = !parent || parent->gameObject().activeInHierarchy();
  go.m_activeInHierarchy = active;
  t.m_live = active;
  // A child of an object being destroyed goes with it, never outliving its parent; a root made
  // while its scene unloads (from an OnDestroy) goes with the scene, which is freed right after.
  if (parent ? parent->gameObject().IsDestroying() : go.m_scene->m_unloading) Destroy(&go);
  return go;
}

void World::OnComponentAttached(Component& c) {
  c.m_seq = m_nextSeq++;
  m_index.AddComponent(c);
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
  // The list goes back for the next batch, so building template after template reuses it.
  if (m_batchAwake.empty()) {
    batch.clear();
    m_batchAwake.swap(batch);
  }
}

void World::RefreshComponent(Component& c) {
  GameObject& go = c.gameObject();
  bool want = c.m_awake && c.m_enabled && go.activeInHierarchy() && !c.IsDestroying();
  if (want == c.m_live) return;
  c.m_live = want;
  if (want) {
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    if (c.m_frameHooks && !c.m_started && !c.m_startQueued && c.m_live) {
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
    if (!now) m_scheduler.StopRoutines(c);
  }
  // Children follow this object's state at the time, even if a hook above changed it again; the
  // list is copied first (on the stack when short) as hooks may move children.
  const auto& kids = go.transform().m_children;
  if (kids.empty()) return;
  constexpr size_t kOnStack = 16;
  Transform* onStack[kOnStack];
  std::vector<Transform*> onHeap;
  Transform** children = onStack;
  const size_t n = kids.size();
  if (n <= kOnStack) std::copy(kids.begin(), kids.end(), onStack);
  else children = (onHeap = kids).data();
  for (size_t i = 0; i < n; ++i) SetHierarchyActive(children[i]->gameObject(), go.m_activeInHierarchy);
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
    for (auto& c : go->m_components) m_scheduler.StopRoutines(*c);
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
  m_scheduler.StopRoutines(*c);
  m_scheduler.CancelCalls(*c, {}, true);
}

void World::Destroy(Object* object, float delay) {
  if (!object) return;
  if (!(delay > 0.0f)) return Destroy(object);
  // An ownerless timed call: it dies with nothing but fires only while the object lives.
  auto life = object->Life();
  m_scheduler.ScheduleFor(life, delay, [this, life] {
    if (life->object) Destroy(life->object);
  });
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
    auto deadEntry = [](const FrameEntry& e) { return e.component->IsDestroying(); };
    std::erase_if(m_fixedUpdates, deadEntry);
    std::erase_if(m_updates, deadEntry);
    std::erase_if(m_lateUpdates, deadEntry);
    std::erase_if(m_startQueue, dead);
    std::erase_if(m_batchAwake, dead);
    m_scheduler.DropCallsOfDestroyed();
    std::vector<Scene*> losingRoots;
    for (GameObject* go : dying) {
      Transform* p = go->transform().m_parent;
      if (p && !p->gameObject().IsDestroying()) std::erase(p->m_children, &go->transform());
      else if (!p && go->m_scene && std::find(losingRoots.begin(), losingRoots.end(), go->m_scene) == losingRoots.end())
        losingRoots.push_back(go->m_scene);
      m_index.WillFree(*go);
    }
    // One pass over each scene's roots, not one search per root: a big scene unloads in linear time.
    for (Scene* scene : losingRoots) m_scenes.RemoveDestroyedRoots(*scene);
    for (auto& go : m_objects) {
      if (go->IsDestroying()) continue;
      for (auto& c : go->m_components)
        if (c->IsDestroying()) m_index.WillFree(*c);
    }
    m_index.Sweep();  // while everything it drops still exists
    for (auto& go : m_objects)
      if (!go->IsDestroying()) go->FreeDestroyedComponents();
    std::erase_if(m_objects, [](const auto& go) { return go->IsDestroying(); });
  }
}

namespace {
bool FoundByTag(const GameObject& go, std::string_view tag) {
  return go.activeInHierarchy() && go.tag() == tag && go.scene().isLoaded();
}
}  // namespace

GameObject* World::FindWithTag(std::string_view tag) const {
  if (const auto* tagged = m_index.Tagged(tag)) {
    for (GameObject* go : *tagged)
      if (FoundByTag(*go, tag)) return go;
    return nullptr;
  }
  for (const auto& go : m_objects)
    if (FoundByTag(*go, tag)) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  if (const auto* tagged = m_index.Tagged(tag)) {
    for (GameObject* go : *tagged)
      if (FoundByTag(*go, tag)) out.push_back(go);
    return out;
  }
  for (const auto& go : m_objects)
    if (FoundByTag(*go, tag)) out.push_back(go.get());
  return out;
}

void World::Retag(GameObject& go, std::string tag) {
  if (go.m_tag == tag) return;
  m_index.RemoveTag(go, go.m_tag);
  go.m_tag = std::move(tag);
  m_index.AddTag(go);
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

void World::InsertByOrder(std::vector<FrameEntry>& list, FrameEntry entry) {
  auto before = [](const FrameEntry& x, const FrameEntry& y) {
    const Component* a = x.component;
    const Component* b = y.component;
    return a->m_order != b->m_order ? a->m_order < b->m_order : a->CreationIndex() < b->CreationIndex();
  };
  list.insert(std::upper_bound(list.begin(), list.end(), entry, before), entry);
}

namespace {
// How far ahead of the call a pass asks for what the call will read: the component's fields
// after its first 64 bytes, and then, once those have come in, its object's placement. Far enough
// to hide a trip to memory, near enough that the lines are still there when the call comes.
constexpr size_t kFetchComponentAhead = 16;
constexpr size_t kFetchPlacementAhead = 8;
// Lists shorter than this stay in the cache from frame to frame: fetching ahead would only add work.
constexpr size_t kFetchFrom = 4096;
}  // namespace

template <bool FetchAhead>
void World::RunEntries(const FrameEntry* entries, size_t n, const char* what) {
  for (size_t i = 0; i < n; ++i) {
    if constexpr (FetchAhead) {
      if (i + kFetchComponentAhead < n) __builtin_prefetch(&entries[i + kFetchComponentAhead].component->m_gameObject);
      if (i + kFetchPlacementAhead < n)
        __builtin_prefetch(entries[i + kFetchPlacementAhead].component->m_gameObject->m_transform.PlacementData(), 1);
    }
    const FrameEntry& e = entries[i];
    Component& c = *e.component;
    if (!c.m_live) continue;
    try {
      e.call(c);
    } catch (...) {
      Detail::LogHookException(c, what);
    }
  }
}

void World::RunPass(const std::vector<FrameEntry>& list, const char* what) {
  // Components started during the pass join the list only in RunStarts, so its length holds.
  // A big scene's components no longer fit in the cache, so its passes fetch ahead of themselves.
  if (list.size() >= kFetchFrom) RunEntries<true>(list.data(), list.size(), what);
  else RunEntries<false>(list.data(), list.size(), what);
}

void World::Step(float frameSeconds) {
  // Game code reaches its world through static helpers: while this world runs a frame, that is
  // this world, even when another one was made after it.
  struct CurrentForTheFrame {
    World* before;
    ~CurrentForTheFrame() { s_current = before; }
  } current{std::exchange(s_current, this)};
  if (!(frameSeconds >= 0.0f) || std::isinf(frameSeconds)) frameSeconds = 0.0f;
  ++m_frameCount;
  m_frameSeconds = frameSeconds;
  m_unscaledDeltaTime = std::min(frameSeconds, maximumDeltaTime);
  m_deltaTime = m_unscaledDeltaTime * m_timeScale;
  m_gameTime += m_deltaTime;
  m_unscaledTime += m_unscaledDeltaTime;
  m_realTime += frameSeconds;

  RunHooks(FramePhase::BeginFrame);
  RunStarts();
  RunFixedSteps();

  RunPass(m_updates, "Update");
  m_scheduler.RunTimedCalls();
  m_scheduler.RunRoutines(RoutineWait::Kind::Frame, RoutineWait::Kind::Frame, true);
  RunHooks(FramePhase::AfterUpdate);
  RunPass(m_lateUpdates, "LateUpdate");
  RunHooks(FramePhase::AfterLate);
  m_scheduler.RunRoutines(RoutineWait::Kind::EndOfFrame, RoutineWait::Kind::EndOfFrame, false);
  RunHooks(FramePhase::EndFrame);
  m_scenes.ProcessLoads();
  FlushDestroyed();
}

void World::RunStarts() {
  for (size_t i = 0; i < m_startQueue.size(); ++i) {
    Component* c = m_startQueue[i];
    c->m_startQueued = false;
    if (!c->m_live || c->m_started) continue;  // disabled again before its first frame
    c->m_started = true;
    c->m_order = c->ExecutionOrder();
    if (c->m_frameHooks & Component::kStart) Guarded(*c, "Start", [c] { c->Start(); });
    const Detail::FrameCalls& calls = *c->m_frameCalls;
    if (c->m_frameHooks & Component::kFixedUpdate) InsertByOrder(m_fixedUpdates, {c, calls.fixedUpdate});
    if (c->m_frameHooks & Component::kUpdate) InsertByOrder(m_updates, {c, calls.update});
    if (c->m_frameHooks & Component::kLateUpdate) InsertByOrder(m_lateUpdates, {c, calls.lateUpdate});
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
    RunPass(m_fixedUpdates, "FixedUpdate");
    RunHooks(FramePhase::FixedStep);
    m_scheduler.RunRoutines(RoutineWait::Kind::FixedStep, RoutineWait::Kind::FixedStep, false);
    m_inFixed = false;
  }
}

}  // namespace Orv::Engine
