#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Orv::Engine {

struct AsyncOperation;

// What a suspended routine waits for before it resumes.
struct RoutineWait {
  enum class Kind { Frame, Seconds, Realtime, Until, EndOfFrame, FixedStep, Async };
  Kind kind = Kind::Frame;
  double until = 0.0;
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
};

struct RoutineState {
  RoutineWait wait;
  std::coroutine_handle<> leaf;
  int64_t waitFrame = 0;
};

// A routine: a coroutine owned by a component and resumed by the world's scheduler.
// Inside one, `co_await` a wait (NextFrame, WaitForSeconds, ...) or another Routine.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(m_handle, {}); }
  explicit operator bool() const { return static_cast<bool>(m_handle); }

  // Awaiting a routine runs it inside the caller; the caller resumes when it ends.
  bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    auto& p = m_handle.promise();
    p.state = parent.promise().state;
    p.parent = parent;
    p.state->leaf = m_handle;
    return m_handle;
  }
  void await_resume() {
    if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
  }

 private:
  void Reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

namespace Detail {
int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().state->wait = std::move(wait);
    h.promise().state->waitFrame = CurrentFrame();
  }
  void await_resume() const noexcept {}
};
}  // namespace Detail

// Resumes in the next frame, after every component's Update.
inline Detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::Frame, 0.0, {}, {}}}; }
// Resumes once `seconds` of scaled game time have passed (at least one frame later).
inline Detail::WaitAwaiter WaitForSeconds(float seconds) {
  return {{RoutineWait::Kind::Seconds, Detail::CurrentGameTime() + seconds, {}, {}}};
}
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline Detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {{RoutineWait::Kind::Realtime, Detail::CurrentRealTime() + seconds, {}, {}}};
}
// Resumes in the first frame (after this one) in which `condition` holds.
inline Detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Until, 0.0, std::move(condition), {}}};
}
inline Detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}
// Resumes at the end of this frame, after LateUpdate.
inline Detail::WaitAwaiter WaitForEndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0.0, {}, {}}}; }
// Resumes after the next fixed step.
inline Detail::WaitAwaiter WaitForFixedUpdate() { return {{RoutineWait::Kind::FixedStep, 0.0, {}, {}}}; }
// Resumes once the operation is done.
Detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

using RoutineId = uint64_t;

}  // namespace Orv::Engine
