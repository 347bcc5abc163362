#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Orv::Engine {

class Component;
class World;

// A world's timed calls (Invoke, InvokeRepeating, delayed Destroy) and routines. The world runs
// them at their places in the frame; components reach them through their own methods.
class Scheduler {
 public:
  explicit Scheduler(const World& world) : m_world(world) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // ---- Timed calls, on game time ----
  // `fn` empty: the owner's named handler `method` is called.
  void ScheduleCall(Component& owner, std::string method, double delay, double interval, std::function<void()> fn);
  // Fires once while `life` still holds its object; tied to no component.
  void ScheduleFor(std::shared_ptr<LifeToken> life, double delay, std::function<void()> fn);
  void CancelCalls(const Component& owner, std::string_view method, bool all);
  bool HasCall(const Component& owner, std::string_view method, bool any) const;

  // ---- Routines ----
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const Component& owner, RoutineId id);
  void StopRoutines(const Component& owner);
  std::size_t RoutineCount() const;

 private:
  friend class World;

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

  // The calls that are due, earliest first.
  void RunTimedCalls();
  // Resumes the routines whose wait is over: with `anyTimed` every kind that waits on time or a
  // condition, else only kinds `a` and `b`.
  void RunRoutines(RoutineWait::Kind a, RoutineWait::Kind b, bool anyTimed);
  // Drops the calls of components being destroyed (at the end of the frame).
  void DropCallsOfDestroyed();
  void DropRoutines();
  void DropCalls() { m_calls.clear(); }

  bool Ready(const RoutineEntry& e, bool anyTimed, RoutineWait::Kind a, RoutineWait::Kind b) const;
  void Resume(RoutineEntry& e);

  const World& m_world;
  uint64_t m_nextSeq = 1;
  std::multimap<std::pair<double, uint64_t>, TimedCall> m_calls;
  TimedCall* m_firing = nullptr;
  bool m_firingCancelled = false;
  std::vector<std::unique_ptr<RoutineEntry>> m_routines;
  RoutineId m_nextRoutine = 1;
  bool m_routinesDirty = false;
};

}  // namespace Orv::Engine
