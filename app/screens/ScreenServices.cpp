/*
 * Forwards the screens' requests to whichever game layer is registered at that moment. The
 * provider is looked up at each call and not cached, so one that comes or goes is noticed at once.
 */
#include "app/screens/ScreenServices.h"

#include "engine/core/Log.h"
#include "framework/core/Services.h"

namespace Orv::Vellora::ScreenServices {

namespace {
// Used for the actions, where a missing provider is logged; the two getters below look it up
// themselves and answer nullptr without a log entry.
IGameShell* Shell(const char* toDo) {
  IGameShell* shell = Common::Services::Find<IGameShell>();
  if (!shell) Engine::Log::Error(std::string("Screens: no game layer is running to ") + toDo);
  return shell;
}
}  // namespace

void NewGame() {
  if (IGameShell* shell = Shell("begin a new game")) shell->NewGame();
}

bool LoadGame(const std::string& saveslot) {
  IGameShell* shell = Shell("load a slot");
  return shell && shell->LoadGame(saveslot);
}

Saver* GameSaver() {
  IGameShell* shell = Common::Services::Find<IGameShell>();
  return shell ? shell->GameSaver() : nullptr;
}

Common::GameOptions* Options() {
  IGameShell* shell = Common::Services::Find<IGameShell>();
  return shell ? shell->Options() : nullptr;
}

}  // namespace Orv::Vellora::ScreenServices
