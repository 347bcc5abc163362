#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Orv::Engine {

// Calls `f` on every component of `go` that is not being destroyed, enabled or not, as the
// physics worlds tell contacts; a throwing handler ends only its own call.
template <class F>
void TellComponents(GameObject& go, F&& f) {
  const auto& comps = go.Components();
  for (size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i) {
    Component* c = comps[i];
    if (c->IsDestroying()) continue;
    try {
      f(*c);
    } catch (const std::exception& e) {
      Log::Error("Contact handler of '" + go.name() + "' threw: " + e.what());
    } catch (...) {
      Log::Error("Contact handler of '" + go.name() + "' threw an unknown exception");
    }
  }
}

// Tells one pair's event to both sides; exits raised meanwhile (a handler switching an object
// off) wait until both sides have heard it, so nobody hears an exit before its enter.
class ContactQueue {
 public:
  template <class F>
  void Telling(F&& tell) {
    ++m_telling;
    tell();
    if (--m_telling > 0) return;
    while (!m_later.empty()) {
      auto due = std::move(m_later);
      m_later.clear();
      for (auto& f : due) f();
    }
  }
  // Now, or once the pair being told has been told to both sides.
  void Later(std::function<void()> tell) {
    if (m_telling > 0) m_later.push_back(std::move(tell));
    else tell();
  }

 private:
  int m_telling = 0;
  std::vector<std::function<void()>> m_later;
};

}  // namespace Orv::Engine
