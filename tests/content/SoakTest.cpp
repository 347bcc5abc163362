// The monkey soak: the real game from the title, played by random but valid pad input across its
// scenes, battles, menus and saves, checked after every frame. A run that goes wrong leaves its
// recording in the build folder ("soak-<seed>-<life>.rec"), which replays the fault.
//
// The even seeds start with a slot of a stocked party on the data folder (the title offers to
// continue it), so that the pad reaches items to use, wear and sell: a new game's bag is empty.
//
// Game time per seed: VELLORA_SOAK_SECONDS (make soak), else ten minutes (under two seconds of a
// release build's time; in a shorter run most seeds never leave the first floor).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <iostream>
#include <set>
#include <string>

#include "app/startup/PlayRecording.h"
#include "engine/core/Files.h"
#include "framework/game/SaveHelper.h"
#include "tests/content/Monkey.h"
#include "tests/content/ShellFixture.h"
#include "tests/content/SoakWatch.h"

using namespace Orv;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 64.0f;

const fs::path kStockedParty = fs::path(ORV_TESTS_DIR) / "content" / "soak" / "stocked-party.json";

double SoakSeconds() {
  const char* given = std::getenv("VELLORA_SOAK_SECONDS");
  const double seconds = given ? std::atof(given) : 0.0;
  return seconds > 0.0 ? seconds : 600.0;
}

class Soak : public testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    Engine::Files::stepObserver = {};
    Common::Tools::SetRandomSource(nullptr);
  }
};

TEST_P(Soak, RandomPadPlayFromTheTitleKeepsTheGameSound) {
  const auto seed = static_cast<uint64_t>(GetParam());
  const double budget = SoakSeconds();
  Testing::TempFolder data;
  if (seed % 2 == 0) {
    fs::create_directories(data.path() / "Save");
    Engine::Files::ReplaceDurably(data.path() / "Save" / "saveslot1.sav",
                                  Common::SaveHelper::XORry(Engine::Files::ReadRegular(kStockedParty, 1u << 20),
                                                            Common::SaveHelper::SaveKey()));
  }
  double played = 0.0;
  int64_t frames = 0;
  int lives = 0;
  int64_t taken = 0;
  std::set<std::string> scenes;
  std::string fault;
  const auto began = std::chrono::steady_clock::now();
  // Each life is a game started anew on the same data folder, as a player starts it again after
  // quitting from the title.
  for (int life = 0; played < budget && fault.empty(); ++life) {
    auto world = std::make_unique<Engine::World>();
    Testing::ShellFixture::Prepare(*world, data.path());
    auto& system = world->System<Engine::InputSystem>();
    auto& input = system.AddBackend<Engine::ScriptedInput>(system);
    input.UseDevice(Engine::ControllerType::Keyboard);
    Testing::Monkey monkey(input, seed * 7919 + static_cast<uint64_t>(life));
    Testing::SoakWatch watch(*world);
    Engine::Files::stepObserver = [&watch](std::string_view step, const fs::path& path) {
      if (step == "rename" && path.extension() == ".sav") watch.Written(path);
    };
    Vellora::RecordedPlay recording(*world, data.path(), seed * 104729 + static_cast<uint64_t>(life), "title");
    world->LoadSceneNow("MainScene", Engine::LoadSceneMode::Single);
    while (played + world->UnscaledTime() < budget && fault.empty() && !world->QuitRequested()) {
      monkey.Frame();
      try {
        world->Step(kFrame);
      } catch (const std::exception& e) {
        fault = std::string("an exception left the frame: ") + e.what();
      }
      monkey.AfterFrame();
      ++frames;
      if (world->ActiveScene()) scenes.insert(world->ActiveScene()->name());
      if (fault.empty()) fault = watch.AfterFrame();
    }
    played += world->UnscaledTime();
    taken += watch.Taken();
    ++lives;
    Engine::Files::stepObserver = {};
    if (!fault.empty()) {
      const std::string name = "soak-" + std::to_string(seed) + "-" + std::to_string(life) + ".rec";
      Engine::Files::ReplaceDurably(fs::current_path() / name, recording.Finish().Write());
      fault += " (seed " + std::to_string(seed) + ", life " + std::to_string(life) + ", frame " +
               std::to_string(recording.FramesDone()) + ", scene " +
               (world->ActiveScene() ? world->ActiveScene()->name() : std::string("none")) + "; recording " +
               (fs::current_path() / name).string() + ")";
    }
  }
  EXPECT_EQ(fault, "");
  std::string seen;
  for (const auto& scene : scenes) seen += " " + scene;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << "soak seed " << seed << ": " << frames << " frames in " << lives << " lives ("
            << static_cast<int64_t>(static_cast<double>(frames) / wall) << " frames/s), " << taken << " pieces taken by rules, scenes" << seen << '\n';
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::Range(1, 9));

}  // namespace
