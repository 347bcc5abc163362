/*
 * Connects a component to its world: enabling, timed calls and coroutines are passed on to the
 * world or its scheduler with the component as their owner, while named message handlers are kept
 * in the component itself. The forwarding methods dereference m_world or m_gameObject unchecked,
 * so they may be used only once both are set, not from a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orv::Engine {

namespace Detail {
// Each entry makes an ordinary virtual call, which suits any class; a component starts out with
// this table. The extern declaration in the header gives the constant external linkage, which
// constexpr alone would not.
constexpr FrameCalls kVirtualFrameCalls{[](Component& c) { c.FixedUpdate(); }, [](Component& c) { c.Update(); },
                                        [](Component& c) { c.LateUpdate(); }};
}  // namespace Detail

Component::~Component() = default;

const std::string& Component::name() const { return m_gameObject->name(); }
bool Component::CompareTag(std::string_view tag) const { return m_gameObject->CompareTag(tag); }

// The flag is stored before the world is told, so RefreshComponent sees the new value. Setting the
// current value again does nothing.
void Component::SetEnabled(bool value) {
  if (m_enabled == value) return;
  m_enabled = value;
  world().RefreshComponent(*this);
}

// An interval of 0 means a single call, and a null function means the handler registered under the
// name.
void Component::Invoke(std::string_view method, float delay) {
  world().scheduler().ScheduleCall(*this, std::string(method), delay, 0.0, nullptr);
}
void Component::Invoke(std::string_view method, float delay, std::function<void()> fn) {
  world().scheduler().ScheduleCall(*this, std::string(method), delay, 0.0, std::move(fn));
}
void Component::InvokeRepeating(std::string_view method, float delay, float interval) {
  InvokeRepeating(method, delay, interval, nullptr);
}
void Component::InvokeRepeating(std::string_view method, float delay, float interval, std::function<void()> fn) {
  // Written as a negated comparison so that NaN is caught along with zero and negatives: an
  // interval of -1 is logged, becomes 0 and gives one call.
  if (!(interval > 0.0f)) {
    Log::Error("InvokeRepeating '" + std::string(method) + "' on '" + name() +
               "': the interval must be above zero; calling it once instead");
    interval = 0.0f;
  }
  world().scheduler().ScheduleCall(*this, std::string(method), delay, interval, std::move(fn));
}
// The last argument selects every call of this component; the name counts only when it is false.
void Component::CancelInvoke(std::string_view method) { world().scheduler().CancelCalls(*this, method, false); }
void Component::CancelInvoke() { world().scheduler().CancelCalls(*this, {}, true); }
bool Component::IsInvoking(std::string_view method) const { return world().scheduler().HasCall(*this, method, false); }
bool Component::IsInvoking() const { return world().scheduler().HasCall(*this, {}, true); }

RoutineId Component::StartCoroutine(Routine routine) {
  return world().scheduler().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { world().scheduler().StopRoutine(*this, id); }
void Component::StopAllCoroutines() { world().scheduler().StopRoutines(*this); }

// A name occurs at most once in the list, as registering it again replaces the handler in place.
// Handlers are held by shared_ptr so that a replaced one can outlive its entry while CallMessage
// is running it.
void Component::RegisterMessage(std::string name, MessageHandler handler) {
  auto shared = std::make_shared<MessageHandler>(std::move(handler));
  if (!m_messages) m_messages = std::make_unique<decltype(m_messages)::element_type>();
  for (auto& [n, h] : *m_messages)
    if (n == name) {
      h = std::move(shared);
      return;
    }
  m_messages->emplace_back(std::move(name), std::move(shared));
}
// The wrapper drops the message's argument, so the handler runs whatever value was sent.
void Component::RegisterMessage(std::string name, std::function<void()> handler) {
  RegisterMessage(std::move(name), MessageHandler([h = std::move(handler)](const MessageArg&) { h(); }));
}
bool Component::HasMessage(std::string_view name) const {
  if (!m_messages) return false;
  for (const auto& [n, h] : *m_messages)
    if (n == name) return true;
  return false;
}
// Returns whether a handler was found. A handler may register further names, which can reallocate
// the list; that is harmless because the loop returns right after the call without touching the
// list again.
bool Component::CallMessage(std::string_view name, const MessageArg& arg) {
  if (!m_messages) return false;
  for (auto& [n, h] : *m_messages)
    if (n == name) {
      auto handler = h;  // keeps the handler alive if it re-registers itself
      (*handler)(arg);
      return true;
    }
  return false;
}

}  // namespace Orv::Engine
