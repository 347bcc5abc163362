/*
 * Drives a Saver in a running test game against a temporary folder and checks which slot files it
 * writes, picks, lists and refuses. Save times come from the world's local clock, which the tests
 * set by the hour, so the ages of saves are exact without waiting. Files the Saver would not write
 * itself are put in the folder by hand or by renaming a real save. Scene loads go through the
 * SceneController, whose finished event sets off the autosave.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/save/Saver.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/core/DateTime.h"
#include "framework/game/SaveHelper.h"
#include "framework/scenes/SceneController.h"
#include "tests/app/save/SaveWorld.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv;
using Common::DateTime;
using Common::SaveHelper;
using Engine::Log;
using Vellora::Saver;
namespace fs = std::filesystem;

namespace {

class SaverGame : public Testing::SaveWorld {
 public:
  SaverGame() {
    // The path has to be set before anything is saved, or files would land outside the temporary
    // folder. data is a member and so already built when this body runs.
    Engine::Application::SetPersistentDataPath(data.path());
    loader = &Engine::GameObject::Create("Loader").AddComponent<Common::SceneController>();
    saver = &Engine::GameObject::Create("Vellora").AddComponent<Saver>();
    Hero("Dorvan");
    party->sceneName = "Town";
    for (const char* scene : {"Town", "Title", "Intro", "End", "SecretEnd", "EvilCave_1"})
      world.RegisterScene(scene, [](Engine::Scene&) {});
    world.Step(Engine::Runner::kFrame);
  }

  void At(int hour, int minute = 0) { world.System<Common::LocalClock>().Set(DateTime::FromLocal(2026, 5, 1, hour, minute)); }
  int64_t TimeOf(const std::string& slot) { return saver->LoadSummary(slot).saveTime; }
  fs::path SaveFolder() const { return data.path() / "Save"; }
  void Write(const std::string& file, const std::string& bytes) {
    fs::create_directories((SaveFolder() / file).parent_path());
    std::ofstream(SaveFolder() / file, std::ios::binary) << bytes;
  }
  // A save of the running game at `hour`, under any file name.
  void SaveAs(const std::string& file, int hour) {
    At(hour);
    // Save takes a slot name, not a file name, so the save is made under a spare slot and then
    // renamed. The rename also takes saveslot99 out of the folder, where the scans would count it.
    saver->Save("saveslot99");
    fs::create_directories((SaveFolder() / file).parent_path());
    fs::rename(SaveFolder() / "saveslot99.sav", SaveFolder() / file);
  }
  // Loads the scene through the loader and runs until its finished event has been raised.
  void Load(const std::string& scene) {
    loader->AddScene(scene);
    Engine::Runner::RunUntil(world, [&] { return loader->IsLoaded(scene); }, 10);
    world.Step(Engine::Runner::kFrame);
    loader->RemoveScene(scene);
    world.Step(Engine::Runner::kFrame);
  }

  Testing::TempFolder data;
  Common::SceneController* loader = nullptr;
  Saver* saver = nullptr;
};

}  // namespace

TEST_F(SaverGame, AutosavesFillTheirSlotsThenReplaceTheOldest) {
  EXPECT_EQ(saver->GetOldAutoSaveFile(), "autosave1") << "before the save folder exists";
  At(10);
  saver->AutoSave();
  At(11);
  saver->AutoSave();
  EXPECT_TRUE(saver->FileExists("autosave1") && saver->FileExists("autosave2"));
  At(12);
  saver->AutoSave();
  EXPECT_EQ(TimeOf("autosave1"), DateTime::FromLocal(2026, 5, 1, 12).ticks) << "the 10:00 save went";
  // The clock goes back an hour (a new time zone): the earliest time is replaced all the same.
  At(9);
  // The slots hold 12:00 and 11:00 here, so autosave2 goes. A rule that looked for a save older
  // than the present time would find none at 9:00.
  saver->AutoSave();
  EXPECT_EQ(TimeOf("autosave2"), DateTime::FromLocal(2026, 5, 1, 9).ticks);
  // Equal times go to the first name.
  At(12);
  // autosave2 holds 9:00 and is replaced, which leaves both slots at 12:00.
  saver->AutoSave();
  EXPECT_EQ(TimeOf("autosave2"), TimeOf("autosave1"));
  EXPECT_EQ(saver->GetOldAutoSaveFile(), "autosave1");
}

TEST_F(SaverGame, ABrokenAutosaveIsTheFirstReplaced) {
  At(10);
  saver->AutoSave();
  Write("autosave2.sav", "\xFF not a save");
  Log::Capture log;
  EXPECT_EQ(saver->GetOldAutoSaveFile(), "autosave2");
  EXPECT_TRUE(log.Contains("autosave2"));
}

TEST_F(SaverGame, TheScansPassOverFilesTheyCannotUseOneByOne) {
  EXPECT_EQ(saver->GetLatestSaveFile(true), "") << "nothing saved yet";
  SaveAs("saveslot1.sav", 1);
  SaveAs("saveslot2.sav", 3);
  SaveAs("autosave1.sav", 5);
  // The names are near misses: something in front, capitals, a capital extension, slot number 0.
  // Their hour 7 is later than that of the slots saved above, so one taken by mistake would come
  // out as the latest.
  for (const char* odd : {"myautosave.sav", "AUTOSAVE2.SAV", "autosave3.SAV", "saveslot0.sav"}) SaveAs(odd, 7);
  // The newest save of all, but in a subfolder, which the scans do not enter.
  SaveAs("old/saveslot9.sav", 9);
  Write("saveslot3.sav", "{\"saveSummary\":");
  Log::Capture log;
  EXPECT_EQ(saver->GetLatestSaveFile(false), "saveslot2") << "autosaves are left out even when newer";
  EXPECT_EQ(saver->GetLatestSaveFile(true), "autosave1");
  // The broken saveslot3 is listed all the same; only the search for the latest save needs a time
  // it can read.
  EXPECT_EQ(saver->ListSlots(), (std::vector<std::string>{"autosave1", "saveslot1", "saveslot2", "saveslot3"}));
  for (const char* passed : {"'myautosave.sav'", "'AUTOSAVE2.SAV'", "'autosave3.SAV'", "'saveslot0.sav'", "saveslot3"})
    EXPECT_TRUE(log.Contains(passed)) << passed;
  // Equal times go to the first name.
  SaveAs("saveslot4.sav", 3);
  EXPECT_EQ(saver->GetLatestSaveFile(false), "saveslot2");
}

TEST_F(SaverGame, TheDebugCopyIsTheSaveUnscrambled) {
  saver->writeDebug = true;
  saver->Save("saveslot1");
  std::ifstream sav(SaveFolder() / "saveslot1.sav", std::ios::binary), txt(SaveFolder() / "saveslot1.txt", std::ios::binary);
  const std::string scrambled((std::istreambuf_iterator<char>(sav)), {});
  const std::string plain((std::istreambuf_iterator<char>(txt)), {});
  EXPECT_EQ(SaveHelper::XORry(plain, SaveHelper::SaveKey()), scrambled);
  EXPECT_EQ(plain.rfind("{\"saveSummary\":{\"saveTime\":", 0), 0u);
}

TEST_F(SaverGame, AByteOrderMarkInFrontIsNoPartOfTheSave) {
  inventory->gold = 42.0f;
  saver->Save("saveslot1");
  std::ifstream in(SaveFolder() / "saveslot1.sav", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The mark goes in front of the scrambled bytes and is not scrambled itself, so it has to be
  // removed before the key is applied.
  Write("saveslot1.sav", "\xEF\xBB\xBF" + bytes);
  EXPECT_EQ(saver->ReadFile("saveslot1").gold, 42.0f);
}

TEST_F(SaverGame, AnUnreadableSlotChangesNothing) {
  inventory->gold = 42.0f;
  // Scrambled properly but cut off, so it is the JSON that fails. Gold would become 1 if values
  // were applied while reading. saveslot2 has no file at all and fails with another exception
  // type.
  Write("saveslot1.sav", SaveHelper::XORry("{\"gold\":1", SaveHelper::SaveKey()));
  EXPECT_THROW(saver->Load("saveslot1"), Vellora::SaveFileError);
  EXPECT_THROW(saver->Load("saveslot2"), fs::filesystem_error);
  EXPECT_EQ(inventory->gold, 42.0f);
}

TEST_F(SaverGame, SceneLoadsWriteAnAutosaveBeforeLaterListenersButNotOnTheListedScenes) {
  for (const char* scene : {"Title", "Intro", "End", "SecretEnd"}) Load(scene);
  EXPECT_FALSE(fs::exists(SaveFolder()));
  EXPECT_EQ(saver->DisableAutosaveScenes().front(), "MainScene");
  bool savedFirst = false;
  auto later = loader->OnFinishedLoading.Add([&](const std::string&) { savedFirst = saver->FileExists("autosave1"); });
  Load("Town");
  EXPECT_TRUE(savedFirst);
  Load("EvilCave_1");
  EXPECT_TRUE(saver->FileExists("autosave2"));
}

TEST_F(SaverGame, AnAutosaveThatFailsIsLoggedAndTheLoadGoesOn) {
  // A plain file under the folder's name makes creating the folder fail without any change to
  // access rights.
  std::ofstream(SaveFolder()) << "a file where the save folder should be";
  int heard = 0;
  auto later = loader->OnFinishedLoading.Add([&](const std::string&) { ++heard; });
  Log::Capture log;
  Load("Town");
  EXPECT_EQ(heard, 1) << "the listeners after the saver still hear the load";
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the autosave failed"));
  EXPECT_THROW(saver->Save("saveslot1"), fs::filesystem_error) << "a save the player asked for reports the failure";
}

TEST(SaverSlots, ButtonsNameTheAutosavesThenManualSlotsFromOne) {
  struct Case {
    int32_t index, numAutoSave;
    const char* slot;
    const char* label;
  };
  // Below numAutoSave the slot number is index + 1; from there on it is index - numAutoSave + 1,
  // so 5 with two autosaves gives saveslot4, and 0 with none gives saveslot1.
  const Case cases[] = {{0, 2, "autosave1", "[Autosave 1]"}, {1, 2, "autosave2", "[Autosave 2]"},
                        {2, 2, "saveslot1", "[Save 1]"},     {5, 2, "saveslot4", "[Save 4]"},
                        {1, 1, "saveslot1", "[Save 1]"},     {3, 3, "saveslot1", "[Save 1]"},
                        {0, 0, "saveslot1", "[Save 1]"}};
  for (const Case& c : cases) {
    const Saver::SlotButton button = Saver::SlotOfButton(c.index, c.numAutoSave);
    EXPECT_EQ(button.slot, c.slot) << c.index << " of " << c.numAutoSave;
    EXPECT_EQ(button.label, c.label) << c.index << " of " << c.numAutoSave;
    EXPECT_TRUE(SaveHelper::IsValidSlotName(button.slot));
  }
}
