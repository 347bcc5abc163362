// Replays every seed and every input that once made a fuzz target fail, through the same
// bodies the fuzz programs run, in the ordinary test builds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "content/Content.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "tests/fuzz/FuzzTarget.h"

namespace Orv::Fuzz {
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }
}  // namespace Orv::Fuzz

extern char** environ;

namespace fs = std::filesystem;
using Orv::Fuzz::Target;

namespace {
const fs::path kFuzzDir = ORV_FUZZ_DIR;

std::vector<fs::path> Inputs(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class FuzzReplay : public testing::TestWithParam<Target> {};
}  // namespace

TEST_P(FuzzReplay, SeedsAndRegressionsPass) {
  const Target& target = GetParam();
  auto seeds = Inputs(kFuzzDir / "corpus" / target.name);
  EXPECT_FALSE(seeds.empty()) << "every fuzz target keeps seeds in corpus/" << target.name;
  auto regressions = Inputs(kFuzzDir / "regressions" / target.name);
  for (const auto& file : {seeds, regressions})
    for (const auto& input : file) {
      // A failing body aborts; the input's name is printed first so the log shows which.
      std::fprintf(stderr, "replaying %s\n", input.string().c_str());
      Orv::Fuzz::Run(target, ReadAll(input));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(Orv::Fuzz::Targets()),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

// A type added to the game is fuzzed from a seed of its own.
TEST(FuzzSeeds, EveryRegisteredDataTypeHasADataAssetSeed) {
  Orv::Engine::World world;
  Orv::Content::RegisterContent(world);
  // Types name assets and the parts nested in them (an item's attributes).
  std::set<std::string> seeded;
  std::function<void(const Orv::Engine::Json&)> collect = [&](const Orv::Engine::Json& j) {
    if (j.is_object() && j.contains("type") && j["type"].is_string()) seeded.insert(j["type"].get<std::string>());
    if (j.is_structured())
      for (const auto& child : j) collect(child);
  };
  for (const auto& file : Inputs(kFuzzDir / "corpus" / "data_assets"))
    collect(Orv::Engine::Json::parse(ReadAll(file), nullptr, false));
  for (const auto& type : Orv::Engine::AssetDatabase::RegisteredTypes())
    EXPECT_TRUE(seeded.contains(type)) << "no seed in tests/fuzz/corpus/data_assets has type " << type;
}

// The scratch folder of a replay goes with its process: it lives in shared memory, where what
// a run leaves behind would stay until the machine restarts.
TEST(FuzzScratch, TheScratchFolderGoesWithItsProcess) {
  const fs::path base = Orv::Fuzz::ScratchFolder().parent_path();
  std::string self = "/proc/self/exe", filter = "--gtest_filter=Targets/FuzzReplay.SeedsAndRegressionsPass/save_slots";
  char* argv[] = {self.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  ASSERT_EQ(spawned, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the replay itself failed";
  const std::string prefix = "vellora-fuzz-" + std::to_string(child) + "-";
  for (const auto& entry : fs::directory_iterator(base))
    EXPECT_FALSE(entry.path().filename().string().starts_with(prefix)) << entry.path() << " was left behind";
}
