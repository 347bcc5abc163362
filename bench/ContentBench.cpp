#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/startup/VelloraController.h"
#include "bench/ShippedData.h"
#include "content/Content.h"
#include "content/scenes/FieldEnemies.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "framework/core/GameVariables.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "framework/game/GameToolbox.h"
#include "framework/scenes/SceneController.h"
#include "framework/services/AudioManager.h"
#include "engine/audio/Audio.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgValues.h"
#include "world/field/EnemyFieldController.h"
#include "world/level/SceneRoot.h"

using namespace Orv;

namespace {

constexpr float kFrame = 1.0f / 64.0f;

// The shipped data and the controllers a level reads, kept while levels load beside them.
struct RunningGame {
  Engine::World world;
  Common::RandomGenerator random{5};
  RunningGame() {
    Common::Tools::SetRandomSource(&random);
    Content::RegisterContent(world);
    auto& db = Bench::ShippedData();
    world.RegisterScene("BenchGame", [&db](Engine::Scene&) {
      auto& controllers = Engine::GameObject::Create("Controllers");
      controllers.AddComponent<Common::GameVariables>();
      controllers.AddComponent<Common::GameToolbox>();
      auto& audio = controllers.AddComponent<Common::AudioManager>();
      audio.musicAudioSource = &Engine::GameObject::Create("Music", &controllers.transform()).AddComponent<Engine::AudioSource>();
      audio.effectsAudioSource = &Engine::GameObject::Create("Effects", &controllers.transform()).AddComponent<Engine::AudioSource>();
      controllers.AddComponent<Rpg::RpgValues>().Set(db.All<Rpg::RpgValuesAsset>().front()->values);
      controllers.AddComponent<Rpg::RpgDatabase>().db = db.All<Rpg::RpgDatabaseHolder>().front();
    });
    world.LoadSceneNow("BenchGame", Engine::LoadSceneMode::Single);
    Engine::Runner::RunFrames(world, 1, kFrame);
  }
  ~RunningGame() { Common::Tools::SetRandomSource(nullptr); }

  Rpg::SceneRoot* Enter(const std::string& scene) {
    world.LoadSceneNow(scene, Engine::LoadSceneMode::Additive);
    Engine::GameObject* root = world.FindWithTag(Common::Tags::rootLevel);
    auto* level = root ? root->GetComponent<Rpg::SceneRoot>() : nullptr;
    if (level) level->ActivateLevel();
    return level;
  }
};

}  // namespace

// A cave floor loaded and activated: the scene built, its maze and pieces, its troops placed,
// and its first frame; then unloaded again (not timed).
static void BM_CaveFloorLoadedAndActivated(benchmark::State& state) {
  RunningGame game;
  const std::string scene = "EvilCave_" + std::to_string(state.range(0));
  for (auto _ : state) {
    Engine::Log::Capture quiet;
    game.Enter(scene);
    Engine::Runner::RunFrames(game.world, 1, kFrame);
    state.PauseTiming();
    game.world.UnloadSceneAsync(scene);
    Engine::Runner::RunFrames(game.world, 2, kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CaveFloorLoadedAndActivated)->Arg(1)->Arg(25)->Unit(benchmark::kMillisecond);

// A field frame on the deepest floor with its troops and thirty roaming enemies in all.
static void BM_CaveFieldFrameThirtyEnemies(benchmark::State& state) {
  RunningGame game;
  Engine::Log::Capture quiet;
  Rpg::SceneRoot* level = game.Enter("EvilCave_25");
  int placed = static_cast<int>(game.world.FindObjectsOfType<Rpg::EnemyFieldController>().size());
  for (int i = 0; placed < 30 && level; ++i, ++placed)
    game.world.Instantiate("Wisp_2", {static_cast<float>(i % 6) * 3.0f, 0.0f, static_cast<float>(i / 6) * 3.0f});
  Engine::Runner::RunFrames(game.world, 2, kFrame);
  for (auto _ : state) Engine::Runner::RunFrames(game.world, 1, kFrame);
  state.counters["objects"] = static_cast<double>(game.world.Objects().size());
}
BENCHMARK(BM_CaveFieldFrameThirtyEnemies)->Unit(benchmark::kMicrosecond);

// Start-up as `vellora` does it, headless: the content registered, the whole data folder read,
// the main scene built and run until the title has loaded. Reports the process's peak memory.
static void BM_StartUpToTitle(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "vellora-bench-startup";
  std::filesystem::create_directories(folder);
  Engine::Application::SetPersistentDataPath(folder);
  {
    // The scenes read the main database; each start-up reads the folder again into its own.
    Engine::World first;
    Content::RegisterContent(first);
    Bench::ShippedData();
  }
  for (auto _ : state) {
    Engine::Log::Capture quiet;
    Engine::World world;
    Engine::AssetDatabase data;
    Content::RegisterContent(world);
    data.LoadFolder(Engine::Application::ContentPath() / "data");
    benchmark::DoNotOptimize(data.Count());
    Content::ConfigureInput(world);
    world.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single);
    Engine::Runner::RunUntil(world, [] {
      auto* loader = Common::SceneController::Instance();
      return loader && loader->IsLoaded("Title");
    }, 600, kFrame);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

// A field frame of the real game: the main scene with the party, its cameras and the whole
// interface, on the deepest floor with its troops and thirty roaming enemies in all.
static void BM_FieldFrameWithPartyAndHud(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "vellora-bench-field";
  std::filesystem::create_directories(folder);
  Engine::Application::SetPersistentDataPath(folder);
  Engine::Log::Capture quiet;
  Engine::World world;
  Content::RegisterContent(world);
  Bench::ShippedData();
  Content::ConfigureInput(world);
  world.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single);
  auto loaded = [](const char* scene) {
    return [scene] {
      auto* loader = Common::SceneController::Instance();
      return loader && loader->IsLoaded(scene);
    };
  };
  Engine::Runner::RunUntil(world, loaded("Title"), 600, kFrame);
  if (auto* game = Vellora::VelloraController::Instance()) game->NewGame();
  Engine::Runner::RunUntil(world, loaded("Town"), 1200, kFrame);
  if (auto* running = Rpg::RpgController::Instance()) running->ChangeScene("EvilCave_25", "Default");
  Engine::Runner::RunUntil(world, loaded("EvilCave_25"), 600, kFrame);
  Engine::Runner::RunFrames(world, 64, kFrame);
  int placed = static_cast<int>(world.FindObjectsOfType<Rpg::EnemyFieldController>().size());
  for (int i = 0; placed < 30; ++i, ++placed)
    world.Instantiate("Wisp_2", {static_cast<float>(i % 6) * 3.0f, 0.0f, static_cast<float>(i / 6) * 3.0f});
  Engine::Runner::RunFrames(world, 2, kFrame);
  for (auto _ : state) Engine::Runner::RunFrames(world, 1, kFrame);
  state.counters["enemies"] = static_cast<double>(world.FindObjectsOfType<Rpg::EnemyFieldController>().size());
  state.counters["objects"] = static_cast<double>(world.Objects().size());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FieldFrameWithPartyAndHud)->Unit(benchmark::kMicrosecond);
