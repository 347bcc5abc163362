// The monkey soak: the real game from the title, played by random but valid pad input across its
// scenes, battles, menus and saves, checked after every frame. A run that goes wrong leaves its
// recording in the build folder ("soak-<seed>-<life>.rec"), which replays the fault.
//
// Game time per seed: VELLORA_SOAK_SECONDS (make soak), else 75 s, so that the eight seeds play
// ten minutes in all.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <iostream>
#include <set>
#include <string>

#include "app/save/SaveFile.h"
#include "app/startup/PlayRecording.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "framework/game/SaveHelper.h"
#include "rpg/items/Inventory.h"
#include "tests/content/Monkey.h"
#include "tests/content/ShellFixture.h"

using namespace Orv;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 64.0f;
// The game is stuck when nothing of it changes for this long, whatever the monkey presses.
constexpr double kStuckSeconds = 60.0;

double SoakSeconds() {
  const char* given = std::getenv("VELLORA_SOAK_SECONDS");
  const double seconds = given ? std::atof(given) : 0.0;
  return seconds > 0.0 ? seconds : 75.0;
}

// What the player can see change: the scene, the active objects and their places, the selected
// button, the party's gold and bag. Game time is left out, so that a game that only ticks is
// still.
uint64_t Visible(Engine::World& world) {
  uint64_t h = Engine::InputRecording::Hash(world.ActiveScene() ? world.ActiveScene()->name() : "");
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
  uint64_t active = 0;
  for (const auto& object : world.Objects()) {
    if (!object->activeInHierarchy()) continue;
    ++active;
    const Engine::Vector3 at = object->transform().position();
    mix(std::bit_cast<uint32_t>(at.x) ^ (uint64_t{std::bit_cast<uint32_t>(at.z)} << 32));
  }
  mix(active);
  if (const auto* events = Engine::EventSystem::current())
    mix(reinterpret_cast<uintptr_t>(events->currentSelectedGameObject()));
  return h;
}

int64_t ItemsIn(const Rpg::Inventory& bag) {
  int64_t n = 0;
  for (const Rpg::InventoryBag* list : {&bag.consumables, &bag.equipments, &bag.bombs, &bag.components, &bag.keys})
    for (const auto& slot : *list) n += slot ? slot->quantity : 0;
  return n;
}

// The checks after every frame, over one life of the game (one world).
class Watch {
 public:
  explicit Watch(Engine::World& world) : m_world(world) {}

  std::string AfterFrame() {
    for (const auto& line : m_log.Lines())
      if (line.level == Engine::LogLevel::Error) return "an error was logged: " + line.text;
    m_log.Clear();
    if (std::string fault = Bag(); !fault.empty()) return fault;
    if (std::string fault = Saves(); !fault.empty()) return fault;
    const uint64_t seen = Visible(m_world);
    if (seen != m_seen) {
      m_seen = seen;
      m_since = m_world.UnscaledTime();
    } else if (m_world.UnscaledTime() - m_since > kStuckSeconds) {
      return "stuck: nothing changed for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s of play";
    }
    return "";
  }

 private:
  std::string Bag() {
    auto* loader = Common::SceneController::Instance();
    if (loader && loader != m_loader) {
      m_loader = loader;
      m_loads = loader->OnFinishedLoading.Add([this](const std::string&) { m_reset = true; });
    }
    Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
    Rpg::Inventory* bag = party ? party->partyInventory.Get() : nullptr;
    if (!bag) return "";
    if (!std::isfinite(bag->gold) || bag->gold < 0.0f) return "the party's gold is " + std::to_string(bag->gold);
    if (bag != m_bag) {
      m_bag = bag;
      m_added = bag->OnItemAdded.Add([this](const Rpg::Item*, int32_t n) { m_expected += n; });
      m_removed = bag->OnItemRemoved.Add([this](const Rpg::Item*, int32_t n) { m_expected -= n; });
      m_reset = true;
    }
    const int64_t items = ItemsIn(*bag);
    // A new game, a load and a restart fill the bag anew: the count starts again after each load.
    if (!m_reset && items < m_expected)
      return "items vanished from the bag: " + std::to_string(m_expected - items) + " without a rule that took them";
    m_reset = false;
    m_expected = items;
    return "";
  }

  std::string Saves() {
    for (const fs::path& file : std::exchange(m_written, {})) {
      const std::string text = Common::SaveHelper::XORry(Engine::Files::ReadRegular(file, 64u << 20), Common::SaveHelper::SaveKey());
      std::vector<std::string> problems;
      try {
        const Vellora::SaveFile read = Vellora::SaveFile::FromJsonText(text, problems);
        if (!problems.empty()) return "the save " + file.filename().string() + " reads back with problems: " + problems.front();
        if (read.ToJsonText() != text) return "the save " + file.filename().string() + " does not read back to itself";
      } catch (const std::exception& e) {
        return "the save " + file.filename().string() + " does not read back: " + e.what();
      }
    }
    return "";
  }

 public:
  void Written(const fs::path& file) { m_written.insert(file); }

 private:
  Engine::World& m_world;
  Engine::Log::Capture m_log{true};
  uint64_t m_seen = 0;
  double m_since = 0.0;
  Common::SceneController* m_loader = nullptr;
  Rpg::Inventory* m_bag = nullptr;
  Engine::Connection m_loads, m_added, m_removed;
  int64_t m_expected = 0;
  bool m_reset = true;
  std::set<fs::path> m_written;
};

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
  double played = 0.0;
  int64_t frames = 0;
  int lives = 0;
  std::set<std::string> scenes;
  std::string fault;
  // Each life is a game started anew on the same data folder, as a player starts it again after
  // quitting from the title.
  for (int life = 0; played < budget && fault.empty(); ++life) {
    auto world = std::make_unique<Engine::World>();
    Testing::ShellFixture::Prepare(*world, data.path());
    auto& system = world->System<Engine::InputSystem>();
    auto& input = system.AddBackend<Engine::ScriptedInput>(system);
    input.UseDevice(Engine::ControllerType::Keyboard);
    Testing::Monkey monkey(input, seed * 7919 + static_cast<uint64_t>(life));
    Watch watch(*world);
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
  std::cout << "soak seed " << seed << ": " << frames << " frames in " << lives << " lives, scenes" << seen << '\n';
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::Range(1, 9));

}  // namespace
