#pragma once
#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Orv::Engine {

// Calls `f` on every component of `go` that is not being destroyed, enabled or not, as the
// physics worlds tell contacts; a throwing handler ends only its own call.
template <class F>
void TellComponents(GameObject& go, F&& f) {
  const auto& comps = go.Components();
  for (size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i) {
    Component* c = comps[i].get();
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

}  // namespace Orv::Engine
