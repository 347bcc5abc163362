/*
 * Exercises the save-slot layer against real files: the XOR scrambling of save text, the check on
 * slot names, and the writing, reading and listing of slot files, with a short round trip through
 * JsonHelper. Tests that reach the disk through a slot or record first build a DataFolder, which
 * points the application's persistent data path at a temporary folder, so relative folders such as
 * "Save" resolve there. Failures are provoked by system means: a file size limit, a lock held
 * through a second descriptor, a pipe, a device. A refused or failed save must throw and leave the
 * earlier content readable.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "framework/game/SaveHelper.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv::Common;
using Orv::Engine::Application;
namespace fs = std::filesystem;

namespace {
// Build one before the first SaveHelper or JsonHelper call that touches the disk: the path is set
// on Application as a whole, not passed to the helpers. The member temp is constructed before the
// constructor body runs, so its path is ready to hand over.
struct DataFolder {
  Orv::Testing::TempFolder temp;
  DataFolder() { Application::SetPersistentDataPath(temp.path()); }
  // The parent folders come first because an ofstream creates no folders and would fail without an
  // exception. The unnamed stream closes at the end of its statement, so the one-byte file is
  // complete when Touch returns.
  void Touch(const fs::path& rel) {
    fs::create_directories((temp.path() / rel).parent_path());
    std::ofstream(temp.path() / rel) << "x";
  }
};
}  // namespace

TEST(SaveHelper, ScrambleIsItsOwnInverseOnAnyText) {
  const std::string key(SaveHelper::kDefaultSaveKey);
  // The check of out[17] at the end of this test rests on this length.
  EXPECT_EQ(key.size(), 17u);
  // Empty text is valid and gives empty text, unlike an empty key, which is refused.
  EXPECT_EQ(SaveHelper::XORry(std::string(), key), "");
  // ASCII, accents, a CJK character and an emoji (a surrogate pair) all come back unchanged.
  for (std::string text : {std::string("{\"gold\":120,\"name\":\"Ayla\"}"), std::string("Caf\xC3\xA9 \xE2\x82\xAC 5"),
                           std::string("\xE5\x8B\x87\xE8\x80\x85 \xF0\x9F\x97\xA1\xEF\xB8\x8F"),
                           std::string("a\nb\tc") + std::string(1, '\0')}) {
    // An ASCII key unit changes just the low seven bits of a UTF-16 unit, so a character keeps its
    // UTF-8 length and a surrogate stays a surrogate of the same half. For example U+00E9 against
    // 'V' (0x56) gives U+00BF, and both take two bytes.
    std::string scrambled = SaveHelper::XORry(text, key);
    EXPECT_EQ(scrambled.size(), text.size()) << "an ASCII key keeps every unit in its range";
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(SaveHelper::XORry(scrambled, key), text);
  }
  // Unit by unit: 'A' ^ 'V' and the key repeats from its first letter after 17 units.
  std::u16string units(18, u'A');
  // Eighteen units are one more than the key has, so unit 17 meets key unit 17 % 17 = 0. Both ends
  // are therefore 0x41 ^ 0x56 = 0x17.
  auto out = SaveHelper::XORry(units, SaveHelper::Utf8ToUtf16(key));
  EXPECT_EQ(out[0], static_cast<char16_t>(u'A' ^ u'V'));
  EXPECT_EQ(out[17], out[0]);
}

TEST(SaveHelper, ScrambleOverUtf8IsTheScrambleOverItsUnits) {
  const std::string key(SaveHelper::kDefaultSaveKey);
  // Characters of one to four bytes, at every offset of the key, and those that reach the edges
  // of their lengths' ranges.
  std::string text;
  // One repetition is 26 bytes but 12 UTF-16 units: eight single units and two surrogate pairs.
  // Since 12 and 17 share no factor, 17 repetitions already bring each character to every key
  // offset, and 20 leave some to spare.
  for (int i = 0; i < 20; ++i)
    text += "a\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
  // The expected value takes the long way through UTF-16. The direct form must therefore advance
  // the key by units, not bytes: a three-byte character uses one key letter and a four-byte
  // character uses two.
  EXPECT_EQ(SaveHelper::XORry(text, key),
            SaveHelper::Utf16ToUtf8(SaveHelper::XORry(SaveHelper::Utf8ToUtf16(text), SaveHelper::Utf8ToUtf16(key))));
}

TEST(SaveHelper, ScrambleRefusesBadKeysAndBadText) {
  // With an empty key there is no unit to repeat over the text.
  EXPECT_THROW(SaveHelper::XORry(std::u16string(u"abc"), std::u16string()), std::invalid_argument);
  // The key holds U+00E9. A key unit above 0x7F could push a character into a range with another
  // UTF-8 length, so it is refused even though the text is plain ASCII.
  EXPECT_THROW(SaveHelper::XORry(std::string("abc"), std::string("k\xC3\xA9y")), std::invalid_argument);
  // 0xC3 announces a two-byte character, but the text ends there.
  EXPECT_THROW(SaveHelper::XORry(std::string("ab\xC3"), std::string("key")), std::invalid_argument);
  // These three bytes spell the lone surrogate U+D800, which UTF-8 does not allow although the
  // byte pattern looks well formed.
  EXPECT_THROW(SaveHelper::XORry(std::string("\xED\xA0\x80"), std::string("key")), std::invalid_argument);
  // A space is ASCII and still refused as part of a save key. The next check shows that a refused
  // key leaves the current one in place.
  EXPECT_THROW(SaveHelper::SetSaveKey("with space"), std::invalid_argument);
  EXPECT_EQ(SaveHelper::SaveKey(), SaveHelper::kDefaultSaveKey);
}

TEST(SaveHelper, SlotNamesAreOnlyTheGamesOwn) {
  // A name is one of two lower-case prefixes followed by a number that starts with 1 to 9. The
  // refused list below also shows that the number has a length limit, since ten digits are too
  // many.
  for (const char* ok : {"autosave1", "autosave2", "saveslot1", "saveslot12"})
    EXPECT_TRUE(SaveHelper::IsValidSlotName(ok)) << ok;
  for (const char* bad : {"", "autosave", "saveslot", "saveslot0", "saveslot01", "../saveslot1", "saveslot1/../../x",
                          "Saveslot1", "saveslot-1", "saveslot1 ", "quicksave1", "saveslot1234567890"})
    EXPECT_FALSE(SaveHelper::IsValidSlotName(bad)) << bad;
  DataFolder folder;
  // A bad name throws even from a mere query, so a caller can tell it from a slot that has no file
  // yet.
  EXPECT_THROW(SaveHelper::FileExists("../settings", "Save", ".sav"), std::invalid_argument);
  EXPECT_THROW(SaveHelper::WriteSlotFile("../../evil", "Save", ".sav", "x"), std::invalid_argument);
}

TEST(SaveHelper, SlotFilesKeepEveryByte) {
  DataFolder folder;
  // The "Save" folder does not exist yet. The query answers false without throwing, and the first
  // write creates the folder.
  EXPECT_FALSE(SaveHelper::FileExists("saveslot1", "Save", ".sav"));
  // The text has a two-byte character and a CR LF pair, and scrambling adds arbitrary low bytes,
  // so any newline translation or re-encoding on the way to disk would show.
  std::string scrambled = SaveHelper::XORry(std::string("{\"a\":\"\xC3\xA9\"}\r\n"), SaveHelper::SaveKey());
  SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", scrambled);
  EXPECT_TRUE(SaveHelper::FileExists("saveslot1", "Save", ".sav"));
  EXPECT_EQ(fs::file_size(folder.temp.path() / "Save" / "saveslot1.sav"), scrambled.size());
  EXPECT_EQ(SaveHelper::ReadSlotFile("saveslot1", "Save", ".sav"), scrambled);
  // A missing slot throws, so it cannot be mistaken for a slot with empty content.
  EXPECT_THROW(SaveHelper::ReadSlotFile("saveslot2", "Save", ".sav"), fs::filesystem_error);
}

TEST(SaveHelper, AFailedWriteKeepsTheOldSave) {
  DataFolder folder;
  const std::string old = "the old save";
  SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", old);
  // The disk fills up part way through the next save.
  rlimit previous{};
  // The size limit and the signal handler belong to the whole process, so both old values are kept
  // for the tests that run afterwards.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Writing past the limit raises SIGXFSZ, whose default action ends the process. Once it is
  // ignored, the write call fails with an error instead, which SaveHelper can turn into its
  // exception. This has to be in place before the limit drops.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // Lowering just the soft limit lets an unprivileged process raise it again later. The 4096 bytes
  // below exceed 64, so the write fails after it has begun.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", std::string(4096, 'n')), fs::filesystem_error);
  // The limit goes back before the handler, so the default action is not in force while files are
  // still capped at 64 bytes.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(SaveHelper::ReadSlotFile("saveslot1", "Save", ".sav"), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.temp.path() / "Save"), fs::directory_iterator()), 1)
      << "no half-written file is left beside it";
  // A normal save works after the failed one, so the failure left behind nothing that blocks the
  // slot.
  SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", "the new save");
  EXPECT_EQ(SaveHelper::ReadSlotFile("saveslot1", "Save", ".sav"), "the new save");
}

TEST(SaveHelper, SaveFileListingMatchesTheExtensionInAnyCaseAndLeavesSubfoldersOut) {
  DataFolder folder;
  folder.Touch("Save/saveslot1.sav");
  folder.Touch("Save/autosave1.SAV");
  folder.Touch("Save/old/autosave2.sav");
  folder.Touch("Save/notes.txt");
  folder.Touch("Save/saveslot2.savx");
  // Of the five files, two qualify. ".savx" shows that the whole extension is compared rather than
  // its start, and "old/autosave2.sav" that the listing does not descend.
  auto paths = SaveHelper::GetSaveFilePaths("Save", ".sav");
  std::vector<std::string> names;
  for (auto& p : paths) names.push_back(p.filename().string());
  // The order in which a directory is walked is unspecified, so the names are sorted before they
  // are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"autosave1.SAV", "saveslot1.sav"}));
  // A missing folder is an error, distinct from an existing folder without saves, which has
  // nothing to list.
  EXPECT_THROW(SaveHelper::GetSaveFilePaths("Missing", ".sav"), fs::filesystem_error);
}

TEST(JsonHelper, RecordsRoundTripAndAMissingFileThrows) {
  DataFolder folder;
  GameOptionsData d;
  d.quality = 3;
  // 7.5 has an exact binary form, so the trip through JSON text can be compared with plain
  // equality.
  d.voiceVolume = 7.5f;
  JsonHelper::SavePersistent(d, "options.json");
  auto back = JsonHelper::LoadPersistent<GameOptionsData>("options.json");
  EXPECT_EQ(back.quality, 3);
  EXPECT_EQ(back.voiceVolume, 7.5f);
  EXPECT_THROW(JsonHelper::LoadPersistent<GameOptionsData>("none.json"), fs::filesystem_error);
}

// Two games saving one slot at once: each save is whole, whichever lands last, and a reader
// never sees a torn or empty file.
TEST(SaveHelper, ConcurrentSavesOfOneSlotNeverTearIt) {
  DataFolder folder;
  // The two contents differ in letter and length, so a cut-off file, or 100 b's followed by the
  // rest of the a's, equals neither.
  const std::string a(3000, 'a'), b(100, 'b');
  // The slot exists before the reader starts. From then on a failed open also counts as torn,
  // because replacing the file must leave no moment without one.
  SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", a);
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!stop) {
      std::string seen;
      try {
        seen = SaveHelper::ReadSlotFile("saveslot1", "Save", ".sav");
      } catch (const fs::filesystem_error&) {
        ++torn;
        continue;
      }
      if (seen != a && seen != b) ++torn;
    }
  });
  auto writer = [&](const std::string& content) {
    for (int i = 0; i < 60; ++i) SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", content);
  };
  std::thread first(writer, a), second(writer, b);
  first.join();
  second.join();
  // The reader stops after both writers have finished, so it overlaps their 120 saves, and it is
  // joined before torn is checked.
  stop = true;
  reader.join();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.temp.path() / "Save"), fs::directory_iterator()), 1)
      << "no temporary file is left beside the slot";
}

// The new content reaches the disk before it replaces the old, and the folder after, so that a
// power cut leaves one or the other; each write has a temporary file of its own.
TEST(SaveHelper, SavesAreFlushedBeforeAndAfterTheyReplaceTheFile) {
  DataFolder folder;
  std::vector<std::pair<std::string, fs::path>> steps;
  // The observer is a global hook that captures the local steps by reference, so it must be
  // cleared before this test returns. The step name arrives as a view and is copied into a string.
  Orv::Engine::Files::stepObserver = [&](std::string_view step, const fs::path& path) {
    steps.emplace_back(step, path);
  };
  SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", "one");
  SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", "two");
  Orv::Engine::Files::stepObserver = nullptr;
  // Two saves of five steps make ten: indices 0 to 4 are the first save and 5 to 9 the second. A
  // wrong count ends the test here, since the checks below index into the list.
  ASSERT_EQ(steps.size(), 10u);
  const fs::path slot = folder.temp.path() / "Save" / "saveslot1.sav";
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) names.push_back(steps[static_cast<size_t>(i)].first);
  EXPECT_EQ(names, (std::vector<std::string>{"create", "write", "sync file", "rename", "sync folder"}));
  // A rename replaces a file in one step just within a single file system, which a temporary file
  // in the slot's own folder ensures.
  EXPECT_EQ(steps[0].second.parent_path(), slot.parent_path()) << "beside the slot, on the same disk";
  EXPECT_EQ(steps[2].second, steps[0].second) << "the temporary file itself is flushed";
  EXPECT_EQ(steps[3].second, slot);
  EXPECT_EQ(steps[4].second, slot.parent_path());
  EXPECT_NE(steps[5].second, steps[0].second) << "no two writes share a temporary file";
  EXPECT_EQ(SaveHelper::ReadSlotFile("saveslot1", "Save", ".sav"), "two");
}

// While another running game holds the data folder, nothing is written there.
TEST(SaveHelper, NothingIsWrittenWhileAnotherGameHoldsTheFolder) {
  DataFolder folder;
  // The lock belongs to an open file, so a second opening of it stands for another process.
  int other = ::open((folder.temp.path() / Application::kLockFileName).c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(other, 0);
  // LOCK_NB makes the test fail at once, rather than hang, if something already holds the lock.
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  // A plain try block is used because the message is checked too: it must name the other game as
  // the cause, not some unrelated disk error.
  try {
    SaveHelper::WriteSlotFile("saveslot1", "Save", ".sav", "mine");
    ADD_FAILURE() << "written";
  } catch (const fs::filesystem_error& e) {
    EXPECT_NE(std::string(e.what()).find("another running game"), std::string::npos) << e.what();
  }
  // The lock is still held here, so the query works while writing is refused.
  EXPECT_FALSE(SaveHelper::FileExists("saveslot1", "Save", ".sav"));
  ::close(other);
}

// Only regular files are read, and only up to a size: a pipe would block start-up, a device
// would read without end.
TEST(SaveHelper, ReadsOnlyRegularFilesUpToTheirCap) {
  DataFolder folder;
  const fs::path dir = folder.temp.path();
  // The pipe has no writer, so a plain open for reading would hang the test rather than fail it.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // The link is followed to the device, so it is the target's kind that must be checked.
  fs::create_symlink("/dev/zero", dir / "endless");
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "big", std::ios::binary) << std::string(2000, 'x');
  for (const char* name : {"pipe", "endless", "folder", "big", "missing"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(SaveHelper::ReadTextFile(dir / name, 1000), fs::filesystem_error);
  }
  // The cap is inclusive: 2000 bytes pass a limit of 2000, while the same file failed above with
  // 1000.
  EXPECT_EQ(SaveHelper::ReadTextFile(dir / "big", 2000).size(), 2000u);
}
