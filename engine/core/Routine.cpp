/*
 * Hands control from a finished routine back to the one awaiting it, and reads the clocks for
 * waits from the current world.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace Orv::Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    p.state->leaf = p.parent;
    return p.parent;
  }
  // With no parent to continue, control returns to whoever resumed the routine.
  return std::noop_coroutine();
}

namespace Detail {
int64_t CurrentFrame() { return World::Current().FrameCount(); }
double CurrentGameTime() { return World::Current().GameTime(); }
double CurrentRealTime() { return World::Current().RealTime(); }
}  // namespace Detail

Detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
  return {{RoutineWait::Kind::Async, 0.0, {}, std::move(operation)}};
}

}  // namespace Orv::Engine
