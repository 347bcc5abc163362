// Replays every seed and every input that once made a fuzz target fail, through the same
// bodies the fuzz programs run, in the ordinary test builds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "content/Content.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "tests/fuzz/EdgeNumbers.h"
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

namespace {
// Runs this test program with a test filter and no output; the child's process id once it ended,
// with its exit status.
pid_t RunSelf(const std::string& filter, int* status) {
  std::string self = "/proc/self/exe", filterArg = "--gtest_filter=" + filter, disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filterArg.data(), disabled.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  if (waitpid(child, status, 0) != child) return -1;
  return child;
}

// The scratch folders of the process `pid` still in place after up to `seconds`.
std::vector<fs::path> ScratchLeftBy(pid_t pid, double seconds) {
  const fs::path base = Orv::Fuzz::ScratchFolder().parent_path();
  const std::string prefix = "vellora-fuzz-" + std::to_string(pid) + "-";
  std::vector<fs::path> left;
  for (int waited = 0;; ++waited) {
    left.clear();
    for (const auto& entry : fs::directory_iterator(base))
      if (entry.path().filename().string().starts_with(prefix)) left.push_back(entry.path());
    if (left.empty() || waited >= seconds * 100) return left;
    usleep(10000);
  }
}
}  // namespace

// The scratch folder of a replay goes with its process: it lives in shared memory, where what
// a run leaves behind would stay until the machine restarts. A body that fails aborts the
// process without its clean-up, and the folder goes all the same.
TEST(FuzzScratch, TheScratchFolderGoesWithItsProcess) {
  int status = 0;
  pid_t child = RunSelf("Targets/FuzzReplay.SeedsAndRegressionsPass/save_slots", &status);
  ASSERT_GT(child, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the replay itself failed";
  EXPECT_EQ(ScratchLeftBy(child, 0), std::vector<fs::path>{}) << "left behind at once";

  child = RunSelf("FuzzScratch.DISABLED_AFailingBodyAborts", &status);
  ASSERT_GT(child, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << "the body did not fail as asked";
  EXPECT_EQ(ScratchLeftBy(child, 10), std::vector<fs::path>{});
}

// Run only by the test above, in a process of its own.
TEST(FuzzScratch, DISABLED_AFailingBodyAborts) {
  std::ofstream(Orv::Fuzz::ScratchFolder() / "written") << "a file of the failing run";
  Orv::Fuzz::Fail("failing on purpose");
}

// Edge-number inputs keep their meaning, since the seeds and regressions that hold them do: the
// edits name numbers in document order, modulo their count, and values modulo the list.
TEST(EdgeNumbers, EditsPutEdgeValuesIntoTheNumbersTheyChoose) {
  using Orv::Fuzz::WithEdgeNumbers;
  const std::string base = R"({"a": 5, "b": [1, {"c": 2.5}], "d": "7"})";
  auto edited = [&](std::string edits) { return WithEdgeNumbers(base + '\0' + edits); };
  EXPECT_EQ(WithEdgeNumbers(base), base) << "plain text passes through";
  EXPECT_EQ(edited(""), R"({"a":5,"b":[1,{"c":2.5}],"d":"7"})");
  EXPECT_EQ(edited(std::string("\x01\x00\x09", 3)), R"({"a":5,"b":[3.4028235e+38,{"c":2.5}],"d":"7"})");
  EXPECT_EQ(edited(std::string("\x04\x01\x0d\x00\x00\x07", 6)),
            R"({"a":9223372036854775807,"b":[1,{"c":-0.0}],"d":"7"})")
      << "number 260 is number 260 % 3; value 13 is -0";
  EXPECT_EQ(edited(std::string("\x00\x00\x0e\x01", 4)), R"({"a":0,"b":[1,{"c":2.5}],"d":"7"})")
      << "values wrap around; a last partial edit is left out";
  EXPECT_EQ(WithEdgeNumbers(std::string("{\"a\":\0\x00\x00\x01", 9)), "{\"a\":")
      << "a base that is not JSON, as it stands";
}
