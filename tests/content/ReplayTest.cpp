// Recordings of the real game replayed: a short play from the title recorded and replayed in a
// world of its own, and every stored recording of the play-through tests, whose slots must come
// out as stored, so that a change of behaviour shows as a change of a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/startup/PlayRecording.h"
#include "engine/core/Files.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "framework/game/SaveHelper.h"
#include "framework/input/OrvInput.h"
#include "tests/content/ConsoleKeys.h"
#include "tests/content/ShellPlayer.h"

using namespace Orv;
namespace fs = std::filesystem;

namespace {

const fs::path kStored = fs::path(ORV_TESTS_DIR) / "content" / "recordings";

std::string SlotText(const fs::path& folder, const std::string& slot) {
  return Common::SaveHelper::XORry(Engine::Files::ReadRegular(folder / "Save" / (slot + ".sav"), 64u << 20),
                                   Common::SaveHelper::SaveKey());
}

// The first line where two texts differ, for a message a person can read.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x)), moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return "";
    if (x != y || moreA != moreB) return "line " + std::to_string(line) + ":\n  stored   " + x.substr(0, 300) + "\n  replayed " + y.substr(0, 300);
  }
}

// A new world like the recorded one's, a data folder of its own, the recording played into it.
struct Replay {
  Testing::TempFolder data;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::string verdict;

  explicit Replay(const Engine::InputRecording& recording) {
    Testing::ShellFixture::Prepare(*world, data.path());
    std::string error;
    EXPECT_TRUE(Vellora::PlayRecording::LayOut(recording, data.path(), &error)) << error;
    Vellora::ReplayedPlay play(*world, recording, data.path());
    world->LoadSceneNow("MainScene", Engine::LoadSceneMode::Single);
    play.RunHeadless();
    verdict = play.Verdict();
  }
};

class Replays : public Testing::ShellPlayer {
 protected:
  void TearDown() override { Common::Tools::SetRandomSource(nullptr); }
};

TEST_F(Replays, APlayFromTheTitleReplaysToTheSameStateAndTheSameSlotsByteForByte) {
  Record(7);
  StartUp();
  ASSERT_TRUE(NewGameToTown());
  // A walk about the town, the main menu opened and closed, a save.
  script->SetAxis(Common::OrvInputAction::HORIZONTAL, 0.8f);
  script->SetAxis(Common::OrvInputAction::VERTICAL, -0.5f);
  Frames(90);
  script->SetAxis(Common::OrvInputAction::HORIZONTAL, 0.0f);
  script->SetAxis(Common::OrvInputAction::VERTICAL, 0.0f);
  script->Press(Common::OrvInputAction::MAIN_MENU);
  Frames(20);
  script->Press(Common::OrvInputAction::UICANCEL);
  Frames(20);
  Later();
  ASSERT_TRUE(Ask("save saveslot1"));
  Frames(5);
  const Engine::InputRecording recording = SaveRecording("Town");
  ASSERT_TRUE(recording.results.contains("Save/saveslot1.sav"));
  ASSERT_TRUE(recording.results.contains("Save/autosave1.sav"));

  Engine::InputRecording read;
  std::string error;
  ASSERT_TRUE(Engine::InputRecording::Read(recording.Write(), read, &error)) << error;
  {
    Replay replay(read);
    EXPECT_EQ(replay.verdict, "");
    EXPECT_EQ(SlotText(replay.data.path(), "saveslot1"), SlotText(data.path(), "saveslot1"));
  }

  // The walk let go of a frame early: the replay names the frame after which it went otherwise.
  Engine::InputRecording early = read;
  int64_t walkEnds = 0;
  for (auto run = early.runs.begin(); run != early.runs.end(); ++run) {
    walkEnds += run->count;
    if (!run->frame.actions.empty() && run->frame.actions.front().action == Common::OrvInputAction::HORIZONTAL) {
      --run->count;
      early.runs.insert(run + 1, Engine::RecordedRun{1, {run->frame.seconds, run->frame.device, {}, {}, {}}});
      break;
    }
  }
  Replay changed(early);
  const auto at = changed.verdict.find("after frame ");
  ASSERT_NE(at, std::string::npos) << changed.verdict;
  const int64_t frame = std::stoll(changed.verdict.substr(at + 12));
  EXPECT_GE(frame, walkEnds);
  EXPECT_LE(frame, walkEnds + 1) << "the leader stops short at once";
}

TEST_F(Replays, AClickOnTheTitleAndALineTypedIntoTheConsoleReplay) {
  Record(11);
  ToTitleMenu();
  Engine::GameObject* row = Selected();
  ASSERT_EQ(Label(row), "New Game");
  script->Click(*row);
  ASSERT_TRUE(ReadUntilShown("Town", 64 * 30)) << "the click began a new game";
  const float gold = Party().partyInventory->gold;
  Testing::ConsoleKeys console(world, *script);
  ASSERT_EQ(console.Type("gold 250"), "Gold Add 250");
  console.Close();
  ASSERT_EQ(Party().partyInventory->gold, gold + 250.0f);
  Later();
  ASSERT_TRUE(Ask("save saveslot1"));
  Frames(5);
  const Engine::InputRecording& recording = SaveRecording("Clicked");
  EXPECT_EQ(recording.asks.size(), 2u) << "the new game and the line came as input, not as asks";

  Engine::InputRecording read;
  std::string error;
  ASSERT_TRUE(Engine::InputRecording::Read(recording.Write(), read, &error)) << error;
  Replay replay(read);
  EXPECT_EQ(replay.verdict, "");
  EXPECT_EQ(FirstDifference(SlotText(data.path(), "saveslot1"), SlotText(replay.data.path(), "saveslot1")), "");
}

// Every stored recording (`make recordings`), each a test of its own: the replay goes as recorded
// frame by frame, and leaves the slots stored beside it, byte for byte. The slots it started from
// are stored readably too, and must be the ones inside the recording.
std::vector<std::string> StoredRecordings() {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(kStored, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".rec") names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A run in the window and one headless leave their own screen in the settings; the rest of the
// settings still counts.
TEST(ReplayResults, TheSettingsAreComparedWithoutTheHostsScreen) {
  const std::string headless =
      R"({"resWidth": 1920, "resHeight": 1080, "resRefresh": 60, "fullScreenMode": 1, "musicVolume": 10.0})";
  const std::string window =
      R"({"resWidth": 1280, "resHeight": 720, "resRefresh": 0, "fullScreenMode": 3, "musicVolume": 10.0})";
  const std::string quieter =
      R"({"resWidth": 1920, "resHeight": 1080, "resRefresh": 60, "fullScreenMode": 1, "musicVolume": 4.0})";
  const auto left = [](const std::string& settings) {
    Testing::TempFolder folder;
    Engine::Files::ReplaceDurably(folder.path() / "settings.txt", settings);
    return Vellora::PlayRecording::FilesLeft(folder.path()).at("settings.txt").hash;
  };
  EXPECT_EQ(left(headless), left(window));
  EXPECT_NE(left(headless), left(quieter));
  // A file that is no settings document is compared as it stands.
  EXPECT_NE(left("not settings"), left("not settings either"));
}

class StoredRecording : public Testing::ShellFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void TearDown() override { Common::Tools::SetRandomSource(nullptr); }
};

TEST_P(StoredRecording, ReplaysAsRecordedToTheStoredSlots) {
  const std::string name = GetParam();
  const std::string hint = "\n(" + name + ".rec; when the change of behaviour is meant, record again with `make recordings` "
                           "and commit tests/content/recordings/)";
  Engine::InputRecording recording;
  std::string error;
  ASSERT_TRUE(Engine::InputRecording::Read(Engine::Files::ReadRegular(kStored / (name + ".rec"), 1u << 30), recording, &error))
      << name << ".rec " << error;
  std::map<std::string, std::string> startSlots;
  for (const auto& [file, bytes] : recording.files)
    if (file.ends_with(".sav"))
      startSlots[fs::path(file).stem().string()] = Common::SaveHelper::XORry(bytes, Common::SaveHelper::SaveKey());
  std::map<std::string, std::string> storedStart;
  if (fs::is_directory(kStored / name / "start"))
    for (const auto& stored : fs::directory_iterator(kStored / name / "start"))
      storedStart[stored.path().stem().string()] = Engine::Files::ReadRegular(stored.path(), 64u << 20);
  EXPECT_EQ(storedStart, startSlots) << "the start slots stored beside the recording are not the ones in it" << hint;

  ASSERT_TRUE(Vellora::PlayRecording::LayOut(recording, data.path(), &error)) << error;
  Vellora::ReplayedPlay play(world, recording, data.path());
  world.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single);
  play.RunHeadless();
  EXPECT_EQ(play.Verdict(), "") << hint;
  int slots = 0;
  for (const auto& stored : fs::directory_iterator(kStored / name)) {
    if (!stored.is_regular_file()) continue;
    ++slots;
    const std::string slot = stored.path().stem().string();
    ASSERT_TRUE(fs::exists(data.path() / "Save" / (slot + ".sav"))) << slot << " was not written" << hint;
    const std::string want = Engine::Files::ReadRegular(stored.path(), 64u << 20), got = SlotText(data.path(), slot);
    EXPECT_EQ(FirstDifference(want, got), "") << slot << hint;
    EXPECT_TRUE(want == got) << slot << " differs" << hint;
  }
  EXPECT_GT(slots, 0) << "no slots stored beside the recording" << hint;
}

INSTANTIATE_TEST_SUITE_P(Recordings, StoredRecording, ::testing::ValuesIn(StoredRecordings()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
