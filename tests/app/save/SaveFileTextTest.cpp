/*
 * Checks the JSON form of a save in both directions, and what reading does with damaged or
 * out-of-range text. A test fills a SaveFile, writes it with ToJsonText and searches or rereads
 * the text, or it hands a literal to FromJsonText and looks at the fields. A faulty member does
 * not stop the reading: it gets a usable value and a line with its path in the caller's problem
 * list, while text that is no JSON object throws. Only the golden test reads files and uses the
 * scrambling; the last test formats times alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/save/SaveFile.h"
#include "framework/core/DateTime.h"
#include "framework/game/SaveHelper.h"
#include "tests/app/save/GoldenSave.h"

using Orv::Common::SaveHelper;
using Orv::Vellora::SaveFile;
using Orv::Vellora::SaveFileError;
using Orv::Vellora::SaveSummary;

namespace {
// Binary mode keeps zero bytes and line ends as they are on disk. A file that cannot be opened
// gives an empty string, so the golden test then fails with a difference at byte 0.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

SaveFile Read(const std::string& text, std::vector<std::string>& problems) {
  return SaveFile::FromJsonText(text, problems);
}

// Where two texts part, for a failure message that stays short.
std::string Difference(const std::string& a, const std::string& b) {
  // i ends as the length of the shared start: "abc" and "abd" part at 2. When one text begins the
  // other, i equals the shorter length, where substr still gives an empty string and does not
  // throw.
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "";
  return "first difference at byte " + std::to_string(i) + ": \"" + a.substr(i, 40) + "\" against \"" + b.substr(i, 40) + "\"";
}

bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
  for (const auto& p : problems)
    if (p.find(what) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(SaveFileText, TheGoldenFileIsTheFixtureByteForByteBothWays) {
  const SaveFile fixture = Orv::Testing::GoldenSave();
  const std::string json = fixture.ToJsonText();
  EXPECT_EQ(Difference(json, ReadBytes(Orv::Testing::GoldenDir() / "golden.json")), "");
  const std::string file = ReadBytes(Orv::Testing::GoldenDir() / "golden.sav");
  // XOR undoes itself, so the same call with the same key scrambles here and unscrambles the file
  // further down.
  EXPECT_EQ(Difference(SaveHelper::XORry(json, SaveHelper::SaveKey()), file), "");
  // Makes sure the golden file exercises zero bytes: code that took the contents for a C string
  // would stop at the first one.
  EXPECT_NE(file.find('\0'), std::string::npos) << "letters that match the key scramble to zero bytes";

  std::vector<std::string> problems;
  const SaveFile back = Read(SaveHelper::XORry(file, SaveHelper::SaveKey()), problems);
  EXPECT_TRUE(back == fixture) << Difference(back.ToJsonText(), json);
  // front() needs at least one entry. googletest evaluates the streamed part only after the check
  // has failed, when there is one.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(SaveFileText, NumbersAtTheEdgesComeBackBitForBit) {
  struct Case {
    float value;
    const char* text;
  };
  // The texts are the shortest that read back as the same float: 1e-45f is really about 1.4e-45,
  // the smallest float above zero, and one digit finds it again. 16777216 is 2^24, past which
  // floats no longer hold every whole number.
  const Case cases[] = {{0.1f, "0.1"},           {1e-45f, "1e-45"},          {FLT_MAX, "3.4028235e+38"},
                        {-FLT_MAX, "-3.4028235e+38"}, {FLT_MIN, "1.1754944e-38"}, {-0.0f, "-0.0"},
                        {16777216.0f, "16777216.0"},  {0.3f, "0.3"}};
  for (const Case& c : cases) {
    SaveFile f;
    f.gameSpeed = c.value;
    const std::string text = f.ToJsonText();
    // The comma pins the end of the number; without it "0.1" would also be found in 0.10000000149.
    EXPECT_NE(text.find(std::string("\"gameSpeed\":") + c.text + ","), std::string::npos) << text;
    std::vector<std::string> problems;
    const SaveFile back = SaveFile::FromJsonText(text, problems);
    // Bits are compared because == takes -0.0f and 0.0f as equal, so a lost sign would go
    // unnoticed.
    EXPECT_EQ(std::bit_cast<uint32_t>(back.gameSpeed), std::bit_cast<uint32_t>(c.value)) << c.text;
    EXPECT_TRUE(problems.empty()) << c.text << ": " << problems.front();
  }
  // Tick counts above 2^53 stay whole numbers: one tick more survives.
  SaveFile f;
  f.collectablekeys = {"a", "b"};
  // Near this size doubles lie 128 apart, so a reader that went through double would return the
  // first value twice.
  f.collectablevals = {639332030450000000, 639332030450000001};
  f.partyStats.timePlayed = INT64_MAX;
  const std::string text = f.ToJsonText();
  EXPECT_NE(text.find("[639332030450000000,639332030450000001]"), std::string::npos);
  std::vector<std::string> problems;
  const SaveFile back = SaveFile::FromJsonText(text, problems);
  EXPECT_EQ(back.collectablevals, f.collectablevals);
  EXPECT_EQ(back.partyStats.timePlayed, INT64_MAX);
}

TEST(SaveFileText, NumbersJsonCannotHoldAreWrittenFiniteAndNullReadsAsZero) {
  SaveFile f;
  f.unitSaveData.resize(1);
  f.unitSaveData[0].unitStatsData.hp = std::nanf("");
  f.unitSaveData[0].unitStatsData.atk = INFINITY;
  f.gold = -INFINITY;
  std::vector<std::string> notes;
  // Each of the three values leaves one note. NaN becomes 0 and an infinity the largest float of
  // its sign, so the text stays valid JSON.
  const std::string text = f.ToJsonText(&notes);
  EXPECT_NE(text.find("\"hp\":0.0"), std::string::npos);
  EXPECT_NE(text.find("\"atk\":3.4028235e+38"), std::string::npos);
  EXPECT_NE(text.find("\"gold\":-3.4028235e+38"), std::string::npos);
  EXPECT_TRUE(Mentions(notes, "unitSaveData[0].unitStatsData.hp")) << "each such value is named";
  EXPECT_EQ(notes.size(), 3u);

  std::vector<std::string> problems;
  const SaveFile back = SaveFile::FromJsonText(R"({"gold":null,"unitSaveData":[{"unitStatsData":{"hp":null}}]})", problems);
  EXPECT_EQ(back.gold, 0.0f);
  EXPECT_EQ(back.unitSaveData.at(0).unitStatsData.hp, 0.0f);
  EXPECT_TRUE(Mentions(problems, "unitSaveData[0].unitStatsData.hp: null, read as 0"));
}

TEST(SaveFileText, AbsentMembersKeepFreshValuesAndBadOnesAreNamed) {
  std::vector<std::string> problems;
  EXPECT_EQ(SaveFile::FromJsonText("{}", problems), SaveFile{}) << "an empty object is a new game";
  EXPECT_TRUE(problems.empty());

  const SaveFile f = SaveFile::FromJsonText(
      R"({"gold":"lots","flags":"CH1","numkeys":["a","b"],"numvals":[1,"x"],"saveSummary":[],)"
      R"("battleCommandTime":10000000000,"gameSpeed":1e39,"sceneName":"Town"})",
      problems);
  EXPECT_EQ(f.gold, 0.0f);
  EXPECT_TRUE(f.flags.empty());
  // The bad entry stays in its place as 0. Dropping it would shorten numvals against numkeys and
  // leave "b" without a value.
  EXPECT_EQ(f.numvals, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(f.saveSummary, SaveSummary{});
  EXPECT_EQ(f.battleCommandTime, INT32_MAX);
  EXPECT_EQ(f.gameSpeed, FLT_MAX);
  EXPECT_EQ(f.sceneName, "Town") << "the sound members are read all the same";
  for (const char* path : {"gold: expected a number", "flags: expected a list", "numvals[1]: expected a whole number",
                           "saveSummary: expected an object", "battleCommandTime: 10000000000 is out of range",
                           "gameSpeed: 1e+39 is out of range"})
    EXPECT_TRUE(Mentions(problems, path)) << path;
}

TEST(SaveFileText, TheCheckMendsWhatTheGameCannotTake) {
  std::vector<std::string> problems;
  const SaveFile f = SaveFile::FromJsonText(
      R"({"quests":[{"questid":"Slimes","status":7},{"questid":"Potions","status":-2}],)"
      R"("equipments":[{"itemid":"SilverRing","quality":9}],)"
      R"("unitSaveData":[{"unitEquipmentData":{"mainWeapon":{"itemid":"BronzeSword","quality":-1}}}],)"
      R"("numkeys":["a","b","a"],"numvals":[1,2,3],"collectablekeys":["c","d"],"collectablevals":[5],)"
      R"("activeParty":["Dorvan","Dorvan"],"maps":["Town","Town"],"saveSummary":{"saveTime":-4},)"
      R"("bestiary":[{"enemyId":"Slime","killed":2},{"enemyId":"Bat","killed":1},{"enemyId":"Slime","killed":5}]})",
      problems);
  // Enum numbers go to the nearer end: 7 reads as completed and -2 as notTaken. Quality follows
  // the same rule below.
  EXPECT_EQ(f.quests.at(0).status, Orv::Rpg::QuestStatus::completed);
  EXPECT_EQ(f.quests.at(1).status, Orv::Rpg::QuestStatus::notTaken);
  EXPECT_EQ(f.equipments.at(0).quality, Orv::Rpg::InventorySlotQuality::unique);
  EXPECT_EQ(f.unitSaveData.at(0).unitEquipmentData.mainWeapon.quality, Orv::Rpg::InventorySlotQuality::common);
  EXPECT_EQ(f.numkeys, (std::vector<std::string>{"a", "b"}));
  // Keys a, b, a with 1, 2, 3 become a = 3 and b = 2: the first occurrence fixes the place, the
  // last one the value, and both lists shrink together so that the index still pairs them.
  EXPECT_EQ(f.numvals, (std::vector<int32_t>{3, 2})) << "a repeated key keeps its last value";
  EXPECT_EQ(f.collectablekeys, std::vector<std::string>{"c"});
  EXPECT_EQ(f.activeParty, std::vector<std::string>{"Dorvan"});
  EXPECT_EQ(f.maps, std::vector<std::string>{"Town"});
  EXPECT_EQ(f.saveSummary.saveTime, 0);
  // Slime keeps its first place and takes the later count, 5, not the sum 7.
  EXPECT_EQ(f.bestiary, (std::vector<Orv::Rpg::BestiaryInfo>{{"Slime", 5}, {"Bat", 1}}));
  for (const char* what : {"quests[0].status: 7", "equipments[0].quality: 9", "mainWeapon.quality: -1",
                           "numkeys repeats 'a'", "collectablekeys has 2 entries but collectablevals has 1",
                           "activeParty repeats 'Dorvan'", "saveSummary.saveTime: -4", "bestiary repeats 'Slime'"})
    EXPECT_TRUE(Mentions(problems, what)) << what;
}

// A save edited by hand: gold, counters, stacks, levels and kill progress beyond the rules'
// ranges are read as the nearest value within them, each named.
TEST(SaveFileText, NumbersBeyondTheRulesRangesReadWithinThem) {
  std::vector<std::string> problems;
  const SaveFile f = SaveFile::FromJsonText(
      R"({"gold":-5,"partyStats":{"battlesWon":-3,"timePlayed":-1},"quests":[{"questTaskProgress":[4,-1]}],)"
      R"("consumables":[{"itemid":"Potion","quantity":0},{"itemid":"Potion","quantity":2147483647}],)"
      R"("equipments":[{"itemid":"BronzeSword","level":-2147483648,"enchantments":[{"level":2147483647}]}]})",
      problems);
  EXPECT_EQ(f.gold, 0.0f);
  EXPECT_EQ(f.partyStats.battlesWon, 0);
  EXPECT_EQ(f.quests.at(0).questTaskProgress, (std::vector<int32_t>{4, 0}));
  EXPECT_EQ(f.consumables.at(0).quantity, 1);
  EXPECT_EQ(f.consumables.at(1).quantity, Orv::Rpg::kMaxStack);
  EXPECT_EQ(f.equipments.at(0).level, 1);
  EXPECT_EQ(f.equipments.at(0).enchantments.at(0).level, Orv::Rpg::kMaxItemLevel);
  // Comparing the whole list pins the wording and number of reports too, so a second line about
  // the same value would fail.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "gold: -5 is below 0; read as 0",
                          "partyStats.battlesWon: -3 is below 0; read as 0",
                          "partyStats.timePlayed: -1 is below 0; read as 0",
                          "quests[0].questTaskProgress[1]: -1 is below 0; read as 0",
                          "consumables[0].quantity: 0 is below 1; read as 1",
                          "consumables[1].quantity: 2147483647 is above 999999; read as 999999",
                          "equipments[0].level: -2147483648 is below 1; read as 1",
                          "equipments[0].enchantments[0].level: 2147483647 is above 9999; read as 9999",
                      }))
      << "in the order of the file";
  // This gold is still a finite float, so it is the rules' upper bound that lowers it, not the
  // type's.
  EXPECT_EQ(SaveFile::FromJsonText(R"({"gold":3.4028235e+38})", problems).gold, Orv::Rpg::kMaxGold);
}

TEST(SaveFileText, TextsThatAreNoSaveAreRefused) {
  std::vector<std::string> problems;
  // Only an object at the top counts as a save. Sound JSON of another kind is refused too, and so
  // is an object without its closing brace, although its one member could be read.
  for (const char* text : {"", "not json", "[1,2]", "\"Town\"", "{\"gold\":1", "null"})
    EXPECT_THROW(SaveFile::FromJsonText(text, problems), SaveFileError) << text;
}

TEST(SaveFileText, SaveTimesAndPlayTimesReadAsTheSlotScreensShowThem) {
  // Ticks outside the range of dates go to the nearer end: -1 reads like 0, and INT64_MAX like the
  // last date. Midnight and noon are both written as 12, told apart by AM and PM.
  const std::pair<int64_t, const char*> times[] = {
      {639332030450000000, "12/18/2026 3:04:05 PM"},
      {0, "1/1/0001 12:00:00 AM"},
      {Orv::Common::DateTime::FromLocal(2024, 2, 29, 12, 0, 0).ticks, "2/29/2024 12:00:00 PM"},
      {Orv::Common::DateTime::FromLocal(1999, 12, 31, 23, 59, 59).ticks, "12/31/1999 11:59:59 PM"},
      {Orv::Common::DateTime::MaxValue().ticks, "12/31/9999 11:59:59 PM"},
      {-1, "1/1/0001 12:00:00 AM"},
      {INT64_MAX, "12/31/9999 11:59:59 PM"}};
  for (auto [ticks, text] : times) {
    SaveSummary s;
    s.saveTime = ticks;
    EXPECT_EQ(s.SaveTimeText(), text) << ticks;
  }
  SaveSummary s;
  // 90061 seconds are 25 * 3600 + 1 * 60 + 1; the hours run on past 24 and do not turn into days.
  s.gameTime = 90061;
  EXPECT_EQ(s.GameTimeText(), "25:01:01");
}
