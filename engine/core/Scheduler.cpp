/*
 * Keeps timed calls in a map ordered by due time and coroutines in a list of entries, and runs
 * whichever are ready when the world asks. Both hold a life token beside the raw owner pointer,
 * and the token is checked before the owner is used. Callbacks may cancel, stop or start work
 * while a pass is under way, so the running item is flagged rather than removed, and stopped
 * routines are swept after the pass.
 */
#include "engine/core/Scheduler.h"

#include <exception>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orv::Engine {

using Detail::Guarded;

Scheduler::~Scheduler() {
  DropRoutines();
  DropCalls();
}

// ---------------------------------------------------------------- timed calls

void Scheduler::ScheduleCall(Component& owner, std::string method, double delay, double interval,
                             std::function<void()> fn) {
  if (owner.IsDestroying()) return;
  // Written this way round to catch NaN as well as negative delays; a NaN key would break the
  // map's ordering.
  if (!(delay >= 0.0)) delay = 0.0;
  // The sequence number breaks ties: two calls made at time 5 with delay 2 get keys (7, 1) and (7,
  // 2) and fire in that order.
  m_calls.emplace(std::make_pair(m_world.GameTime() + delay, m_nextSeq++),
                  TimedCall{&owner, owner.Life(), std::move(method), interval, std::move(fn)});
}

void Scheduler::ScheduleFor(std::shared_ptr<LifeToken> life, double delay, std::function<void()> fn) {
  // With no owner, CancelCalls and HasCall never match it. The interval must stay 0, because the
  // repeat path reads the owner.
  m_calls.emplace(std::make_pair(m_world.GameTime() + delay, m_nextSeq++),
                  TimedCall{nullptr, std::move(life), "Destroy", 0.0, std::move(fn)});
}

void Scheduler::CancelCalls(const Component& owner, std::string_view method, bool all) {
  // The firing call is out of the map, so the search below cannot find it; the flag stops it from
  // being queued again.
  if (m_firing && m_firing->owner == &owner && (all || m_firing->method == method)) m_firingCancelled = true;
  for (auto it = m_calls.begin(); it != m_calls.end();)
    it = (it->second.owner == &owner && (all || it->second.method == method)) ? m_calls.erase(it) : std::next(it);
}

bool Scheduler::HasCall(const Component& owner, std::string_view method, bool any) const {
  // A repeating call counts as pending while it runs; a one-time call does not.
  if (m_firing && !m_firingCancelled && m_firing->interval > 0.0 && m_firing->owner == &owner &&
      (any || m_firing->method == method))
    return true;
  for (const auto& [key, call] : m_calls)
    if (call.owner == &owner && (any || call.method == method)) return true;
  return false;
}

void Scheduler::RunTimedCalls() {
  const double now = m_world.GameTime();
  while (!m_calls.empty() && m_calls.begin()->first.first <= now) {
    // The call leaves the queue while it runs; a repeating one goes back unless it was cancelled.
    auto node = m_calls.extract(m_calls.begin());
    TimedCall& call = node.mapped();
    // The token comes first, since the owner pointer may dangle once the object is gone. Skipping
    // drops the extracted call for good.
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
    // Checked again because the callback may have destroyed its owner or cancelled itself.
    if (call.interval > 0.0 && !m_firingCancelled && call.life->object && !call.owner->IsDestroying()) {
      // Steps from the due time, not from now, so missed repeats catch up: due at 1.0 with
      // interval 0.5 and now 2.2, it fires for 1.0, 1.5 and 2.0, then waits for 2.5.
      node.key() = {node.key().first + call.interval, m_nextSeq++};
      m_calls.insert(std::move(node));
    }
  }
}

// Reads each owner, so it must run before destroyed components are freed.
void Scheduler::DropCallsOfDestroyed() {
  for (auto it = m_calls.begin(); it != m_calls.end();)
    it = (it->second.owner && it->second.owner->IsDestroying()) ? m_calls.erase(it) : std::next(it);
}

// ---------------------------------------------------------------- routines

RoutineId Scheduler::StartRoutine(Component& owner, Routine routine) {
  // 0 means no routine; real ids start at 1.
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
  // Listed before its first step, so that step can already stop it by owner. Entries are held by
  // pointer, so `ref` survives growth of the list.
  m_routines.push_back(std::move(e));
  Resume(ref);
  return ref.id;
}

void Scheduler::Resume(RoutineEntry& e) {
  // While this is set, StopRoutine only marks the entry, since a coroutine must not be destroyed
  // while it executes; the frame is destroyed below instead.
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

bool Scheduler::Ready(const RoutineEntry& e, bool anyTimed, RoutineWait::Kind a, RoutineWait::Kind b) const {
  const RoutineWait& w = e.state->wait;
  if (!anyTimed) return w.kind == a || w.kind == b;
  // With waitFrame 10 the routine is ready in frame 11 at the earliest, even if its condition
  // already holds.
  if (e.state->waitFrame >= m_world.FrameCount()) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::Seconds: return m_world.GameTime() >= w.until;
    case RoutineWait::Kind::Realtime: return m_world.RealTime() >= w.until;
    case RoutineWait::Kind::Until: return !w.condition || w.condition();
    // A failed operation is done too, so the routine continues and has to check the error itself.
    case RoutineWait::Kind::Async: return !w.operation || w.operation->isDone;
    default: return false;
  }
}

void Scheduler::RunRoutines(RoutineWait::Kind a, RoutineWait::Kind b, bool anyTimed) {
  // Routines started during the pass are left out; StartRoutine has already run their first step.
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
    // An entry still inside Resume is kept, as Resume has yet to use it and will set the dirty
    // flag again.
    std::erase_if(m_routines, [](const auto& e) { return e->stopped && !e->running; });
    m_routinesDirty = false;
  }
}

void Scheduler::StopRoutine(const Component& owner, RoutineId id) {
  for (auto& e : m_routines) {
    if (e->id != id || e->owner != &owner || e->stopped) continue;
    // Only marked, never erased here, so loops over m_routines such as the one in StopRoutines
    // stay valid.
    e->stopped = true;
    m_routinesDirty = true;
    if (!e->running && e->root) {
      e->root.destroy();
      e->root = {};
    }
  }
}

void Scheduler::StopRoutines(const Component& owner) {
  for (auto& e : m_routines)
    if (e->owner == &owner && !e->stopped) StopRoutine(owner, e->id);
}

std::size_t Scheduler::RoutineCount() const {
  std::size_t n = 0;
  for (const auto& e : m_routines)
    if (!e->stopped) ++n;
  return n;
}

void Scheduler::DropRoutines() {
  // Handles do not free their coroutine frames. Those of finished or stopped routines were cleared
  // earlier, so none is destroyed twice.
  for (auto& r : m_routines)
    if (r->root) r->root.destroy();
  m_routines.clear();
}

}  // namespace Orv::Engine
