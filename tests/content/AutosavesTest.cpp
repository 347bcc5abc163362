// Which scene loads write an autosave, in the real game: an ordinary scene does, the endings do
// not (the game is over there, and a save of an ending would load back into its story).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/content/ConsoleKeys.h"
#include "tests/content/ShellFixture.h"

using namespace Orv;

namespace {

class Autosaves : public Testing::ShellFixture {
 public:
  using Slots = std::map<std::string, std::string>;
  // Every slot file's bytes by name.
  Slots Read() const {
    Slots slots;
    for (const auto& [file, bytes] : Vellora::PlayRecording::ReadStartFiles(data.path()))
      if (file.ends_with(".sav")) slots.emplace(file, bytes);
    return slots;
  }
  // The slot files written since `before`: new, changed or gone.
  std::vector<std::string> WrittenSince(const Slots& before) const {
    const Slots now = Read();
    std::vector<std::string> written;
    for (const auto& [file, bytes] : now)
      if (auto was = before.find(file); was == before.end() || was->second != bytes) written.push_back(file);
    for (const auto& [file, bytes] : before)
      if (!now.contains(file)) written.push_back(file);
    return written;
  }
  // The console's teleport to `scene`, the console closed after it.
  bool Teleport(const std::string& scene) {
    const std::string answer = console.Type("te " + scene);
    console.Close();
    EXPECT_EQ(answer, "Teleport dungeon " + scene);
    return answer == "Teleport dungeon " + scene;
  }
  Testing::ConsoleKeys console{world, *script};
};

}  // namespace

TEST_F(Autosaves, AnOrdinarySceneWritesOneAndNeitherEndingDoes) {
  Engine::Log::Capture log;
  StartUp();
  ASSERT_TRUE(NewGameToTown());
  for (const std::string ending : {"End", "SecretEnd"}) {
    Later();
    const Slots before = Read();
    ASSERT_TRUE(Teleport("Map"));
    ASSERT_TRUE(RunUntilShown("Map", 64 * 20));
    EXPECT_EQ(WrittenSince(before).size(), 1u) << "the map's load is saved, before " << ending;

    Later();
    const Slots atTheMap = Read();
    log.Clear();
    bool told = false;
    auto heard = Loader()->OnFinishedLoading.Add([&](const std::string& scene) { told = told || scene == ending; });
    ASSERT_TRUE(Teleport(ending));
    ASSERT_TRUE(ReadUntilShown("Title", 64 * 60)) << "through " << ending << " to the title";
    EXPECT_TRUE(told) << ending << " was loaded";
    EXPECT_EQ(WrittenSince(atTheMap), std::vector<std::string>{}) << "by " << ending << " or the title after it";
    EXPECT_FALSE(log.Contains("autosave")) << ending;

    // Back into the game from its last save, for the next ending.
    ASSERT_TRUE(Game().LoadGame(Saves().GetLatestSaveFile(true)));
    ASSERT_TRUE(RunUntilShown("Map", 64 * 20));
  }
}
