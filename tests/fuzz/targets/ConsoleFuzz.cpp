// Console lines: each input line is typed into the console panel and run; nothing escapes and
// the history stays within its cap.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/World.h"
#include "framework/game/ConsoleUI.h"
#include "framework/game/GameConsole.h"
#include "framework/text/Loc.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace Orv;
using Orv::Fuzz::Check;

ORV_FUZZ_TARGET(console) {
  Engine::World world;
  Engine::GameObject::Create("Controllers").AddComponent<Common::Loc>();
  auto& ui = Engine::GameObject::Create("Console").AddComponent<Console::ConsoleUI>();
  auto& transcript = Engine::GameObject::Create("Transcript").AddComponent<Engine::Label>();
  ui.m_ConsoleText = &transcript;
  auto& console = Common::GameConsole::instance();
  for (std::string_view line : Fuzz::Split(input, '\n')) {
    ui.RunCommand(std::string(line));
    Check(console.History().size() <= Common::GameConsole::kMaxHistory, "the history outgrew its cap");
    console.GetCommandStackUp();
    console.GetCommandStackDown();
  }
}
