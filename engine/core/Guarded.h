#pragma once
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Orv::Engine::Detail {

// Logs the exception being handled, thrown by the hook `what` of `c`, with the object's name;
// called from a catch block.
inline void LogHookException(const Component& c, const char* what) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of '" + c.gameObject().name() + "' threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of '" + c.gameObject().name() + "' threw an unknown exception");
  }
}

// Runs a hook of game code: an exception ends that call, never the frame, and is logged with
// the object's name.
template <class F>
void Guarded(const Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (...) {
    LogHookException(c, what);
  }
}

}  // namespace Orv::Engine::Detail
