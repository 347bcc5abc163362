/*
 * Replays a recorded play-through without a window and compares game time with wall time. The
 * recording is read once; each pass then gets an emptied data folder, a new world with its content
 * and input set up, and a player that runs to the end. A pass with a non-empty verdict is reported
 * as an error.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/startup/PlayRecording.h"
#include "bench/ShippedData.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"

using namespace Orv;

// The play-through's stored recording replayed headless, from the main scene through the title,
// the town, the map and five cave floors with their battles, a save and a load: the game time it
// covers over the wall time it takes ("x_real_time").
static void BM_ReplayMainRoad(benchmark::State& state) {
  Engine::InputRecording recording;
  std::string error;
  const auto file = std::filesystem::path(ORV_SOURCE_DIR) / "tests/content/recordings/PlayThrough.rec";
  if (!Engine::InputRecording::Read(Engine::Files::ReadRegular(file, 1u << 30), recording, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto folder = std::filesystem::temp_directory_path() / "vellora-bench-replay";
  double gameSeconds = 0.0, wallSeconds = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    // Saves left by an earlier pass or run would change what the replay finds.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder);
    // Declared before world and play, so it is still in place while they are destroyed.
    Engine::Log::Capture quiet;
    Engine::World world;
    Content::RegisterContent(world);
    Bench::ShippedData();
    Content::ConfigureInput(world);
    Vellora::PlayRecording::LayOut(recording, folder, &error);
    Vellora::ReplayedPlay play(world, recording, folder);
    // Setup is kept out of wallSeconds, though the benchmark's own time includes it.
    const auto begun = std::chrono::steady_clock::now();
    world.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single);
    play.RunHeadless();
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // The world is new in each pass, so its clock reading is that pass's game time.
    gameSeconds += world.UnscaledTime();
    frames += play.FramesDone();
    if (const std::string verdict = play.Verdict(); !verdict.empty()) state.SkipWithError(verdict.c_str());
  }
  std::filesystem::remove_all(folder);
  // 600 game seconds replayed in 20 seconds give 30.
  state.counters["x_real_time"] = gameSeconds / wallSeconds;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["frames_per_s"] = static_cast<double>(frames) / wallSeconds;
}
// One iteration is a whole play-through, so the count is fixed at one.
BENCHMARK(BM_ReplayMainRoad)->Unit(benchmark::kMillisecond)->Iterations(1);
