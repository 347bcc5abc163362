#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "engine/core/Application.h"
#include "framework/game/SaveHelper.h"
#include "tests/support/EngineFixtures.h"

using namespace Orv::Common;
using Orv::Engine::Application;
namespace fs = std::filesystem;

namespace {
struct DataFolder {
  Orv::Testing::TempFolder temp;
  DataFolder() { Application::SetPersistentDataPath(temp.path()); }
  void Touch(const fs::path& rel) {
    fs::create_directories((temp.path() / rel).parent_path());
    std::ofstream(temp.path() / rel) << "x";
  }
};
}  // namespace

TEST(SaveHelper, ScrambleIsItsOwnInverseOnAnyText) {
  const std::string key(SaveHelper::kDefaultSaveKey);
  EXPECT_EQ(key.size(), 17u);
  EXPECT_EQ(SaveHelper::XORry(std::string(), key), "");
  // ASCII, accents, a CJK character and an emoji (a surrogate pair) all come back unchanged.
  for (std::string text : {std::string("{\"gold\":120,\"name\":\"Ayla\"}"), std::string("Caf\xC3\xA9 \xE2\x82\xAC 5"),
                           std::string("\xE5\x8B\x87\xE8\x80\x85 \xF0\x9F\x97\xA1\xEF\xB8\x8F"),
                           std::string("a\nb\tc") + std::string(1, '\0')}) {
    std::string scrambled = SaveHelper::XORry(text, key);
    EXPECT_EQ(scrambled.size(), text.size()) << "an ASCII key keeps every unit in its range";
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(SaveHelper::XORry(scrambled, key), text);
  }
  // Unit by unit: 'A' ^ 'V' and the key repeats from its first letter after 17 units.
  std::u16string units(18, u'A');
  auto out = SaveHelper::XORry(units, SaveHelper::Utf8ToUtf16(key));
  EXPECT_EQ(out[0], static_cast<char16_t>(u'A' ^ u'V'));
  EXPECT_EQ(out[17], out[0]);
}

TEST(SaveHelper, ScrambleRefusesBadKeysAndBadText) {
  EXPECT_THROW(SaveHelper::XORry(std::u16string(u"abc"), std::u16string()), std::invalid_argument);
  EXPECT_THROW(SaveHelper::XORry(std::string("abc"), std::string("k\xC3\xA9y")), std::invalid_argument);
  EXPECT_THROW(SaveHelper::XORry(std::string("ab\xC3"), std::string("key")), std::invalid_argument);
  EXPECT_THROW(SaveHelper::XORry(std::string("\xED\xA0\x80"), std::string("key")), std::invalid_argument);
  EXPECT_THROW(SaveHelper::SetSaveKey("with space"), std::invalid_argument);
  EXPECT_EQ(SaveHelper::SaveKey(), SaveHelper::kDefaultSaveKey);
}

TEST(SaveHelper, SlotNamesAreOnlyTheGamesOwn) {
  for (const char* ok : {"autosave1", "autosave2", "saveslot1", "saveslot12"})
    EXPECT_TRUE(SaveHelper::IsValidSlotName(ok)) << ok;
  for (const char* bad : {"", "autosave", "saveslot", "saveslot0", "saveslot01", "../saveslot1", "saveslot1/../../x",
                          "Saveslot1", "saveslot-1", "saveslot1 ", "quicksave1", "saveslot1234567890"})
    EXPECT_FALSE(SaveHelper::IsValidSlotName(bad)) << bad;
  DataFolder folder;
  EXPECT_THROW(SaveHelper::FileExists("../settings", "Save", ".sav"), std::invalid_argument);
  EXPECT_THROW(SaveHelper::WriteSlotFile("../../evil", "Save", ".sav", "x"), std::invalid_argument);
}

TEST(SaveHelper, SlotFilesKeepEveryByte) {
  DataFolder folder;
  EXPECT_FALSE(SaveHelper::FileExists("saveslot1", "Save", ".sav"));
  std::string scrambled = SaveHelper::XORry(std::string("{\"a\":\"\xC3\xA9\"}\r\n"), SaveHelper::SaveKey());
  SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", scrambled);
  EXPECT_TRUE(SaveHelper::FileExists("saveslot1", "Save", ".sav"));
  EXPECT_EQ(fs::file_size(folder.temp.path() / "Save" / "saveslot1.sav"), scrambled.size());
  EXPECT_EQ(SaveHelper::ReadSlotFile("saveslot1", "Save", ".sav"), scrambled);
  EXPECT_THROW(SaveHelper::ReadSlotFile("saveslot2", "Save", ".sav"), fs::filesystem_error);
}

TEST(SaveHelper, AFailedWriteKeepsTheOldSave) {
  DataFolder folder;
  const std::string old = "the old save";
  SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", old);
  // The disk fills up part way through the next save.
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", std::string(4096, 'n')), fs::filesystem_error);
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(SaveHelper::ReadSlotFile("saveslot1", "Save", ".sav"), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.temp.path() / "Save"), fs::directory_iterator()), 1)
      << "no half-written file is left beside it";
  SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", "the new save");
  EXPECT_EQ(SaveHelper::ReadSlotFile("saveslot1", "Save", ".sav"), "the new save");
}

TEST(SaveHelper, SaveFileListingMatchesTheExtensionInAnyCaseAndSubfolders) {
  DataFolder folder;
  folder.Touch("Save/saveslot1.sav");
  folder.Touch("Save/old/autosave1.SAV");
  folder.Touch("Save/notes.txt");
  folder.Touch("Save/saveslot2.savx");
  auto paths = SaveHelper::GetSaveFilePaths("Save", ".sav");
  std::vector<std::string> names;
  for (auto& p : paths) names.push_back(p.filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"autosave1.SAV", "saveslot1.sav"}));
  EXPECT_THROW(SaveHelper::GetSaveFilePaths("Missing", ".sav"), fs::filesystem_error);
}

TEST(JsonHelper, RecordsRoundTripAndAMissingFileThrows) {
  DataFolder folder;
  GameOptionsData d;
  d.quality = 3;
  d.voiceVolume = 7.5f;
  JsonHelper::SavePersistent(d, "options.json");
  auto back = JsonHelper::LoadPersistent<GameOptionsData>("options.json");
  EXPECT_EQ(back.quality, 3);
  EXPECT_EQ(back.voiceVolume, 7.5f);
  EXPECT_THROW(JsonHelper::LoadPersistent<GameOptionsData>("none.json"), fs::filesystem_error);
}
