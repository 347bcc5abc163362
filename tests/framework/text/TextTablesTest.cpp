/*
 * Guards the built-in text tables LocStrings and HelpStrings: the key behind each field, the
 * fields that share a key, and a sample of the English texts. Entries() pairs field names with
 * their texts, and the tests hold that list against a naming rule plus the exceptions written out
 * here. Adding or removing an entry therefore means changing the expected count as well. Small
 * Deutsch tables then show that one row translates the fields that share its key.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/text/HelpStrings.h"
#include "framework/text/LocStrings.h"
#include "tests/support/framework/LocFixture.h"

using namespace Orv::Common;
using Orv::Testing::FieldsByKey;
using Orv::Testing::LocWorld;

namespace {

// The interface table's keys follow from the field names, apart from a listed few.
std::string ExpectedInterfaceKey(const std::string& field) {
  // These are tried first, since several would otherwise match a prefix rule: SceneEvilCave would
  // give Scene/EvilCave instead of Scene/EvilCave_1. Keys are compared exactly, so spellings such
  // as Constants/Recieved have to stay as they are.
  static const std::map<std::string, std::string> exceptions = {
      {"SceneEvilCave", "Scene/EvilCave_1"},   {"SceneEvilTower", "Scene/EvilTower_1"},
      {"SkipCutscenePrompt", "Cutscene/SkipCutscene"}, {"InputPs", "Constants/Auto"},
      {"InputNin", "Constants/Auto"},          {"InputSteam", "Constants/Auto"},
      {"Own", "Constants/Qty"},                {"Received", "Constants/Recieved"},
      {"NewGame", "Constants/New Game"},       {"LoadGame", "Constants/Load Game"},
      {"SaveGame", "Constants/Save Game"},     {"QuitToTitle", "Constants/QuitToTitleScreen"},
      {"MenuBattle", "Menu/BattleCommand"},    {"MenuSmallTown", "Menu/Town"},
      {"MenuSmallTownHelp", "Menu/Town"},      {"MenuHelpHelp", "Menu/MenuHelp"},
      {"LearnTech", "Menu/Learn"}};
  // These fields keep their prefix inside the key: MenuSort gives Menu/MenuSort, while MenuTown
  // gives Menu/Town.
  static const std::set<std::string> menuWholeName = {"MenuSort", "MenuBestiary", "MenuBestiaryHelp",
                                                      "MenuHelp", "MenuAlchemy", "MenuAlchemyHelp"};
  // Fields that belong to the Menu group although their names do not say so. A name left out here
  // would fall through to Constants.
  static const std::set<std::string> menuOthers = {
      "InnModal", "InnMessage", "NotEnoughGold", "Result", "Requirements", "RequirementsNotMet", "Current",
      "Replace", "Fuze", "FuzeHelp", "Collect", "CollectHelp", "Reforge", "ReforgeAgain", "ReforgeAgainHelp",
      "Recover", "RecoverHelp", "Techniques", "TechniquesHelp", "Equip", "EquipHelp", "Inventory",
      "InventoryHelp", "HelpAndStatus", "HelpAndStatusHelp", "Quest", "QuestHelp"};
  static const std::set<std::string> options = {"Display", "DisplayHelp", "Audio", "AudioHelp", "Controls",
                                                "ControlsHelp"};
  if (auto it = exceptions.find(field); it != exceptions.end()) return it->second;
  for (const char* group : {"Scene", "Battle", "Mobile"})
    if (field.starts_with(group)) return std::string(group) + "/" + field.substr(std::string(group).size());
  // The numbers cut off the prefix: Prompt has six letters and Menu has four.
  if (field.starts_with("Prompt")) return "Prompts/" + field.substr(6);
  // A field named just Menu would leave nothing behind the slash, so it is passed on and ends as
  // Constants/Menu.
  if (field.starts_with("Menu") && field != "Menu")
    return "Menu/" + (menuWholeName.count(field) ? field : field.substr(4));
  if (menuOthers.count(field)) return "Menu/" + field;
  if (options.count(field)) return "Options/" + field;
  return "Constants/" + field;
}

TEST(LocStringsTest, KeysFollowTheRuleAndOnlyTheListedKeysAreShared) {
  auto entries = LocStrings::Entries();
  // The rule below checks only entries that are present, so the count is what notices a dropped
  // one.
  ASSERT_EQ(entries.size(), 176u);
  for (const auto& e : entries) EXPECT_EQ(e.text->key, ExpectedInterfaceKey(e.field)) << e.field;

  std::map<std::string, std::set<std::string>> shared;
  // Keeps the keys used by more than one field. Comparing the whole map catches a new sharing as
  // well as a lost one.
  for (auto& [key, fields] : FieldsByKey(entries))
    if (fields.size() > 1) shared[key] = fields;
  const std::map<std::string, std::set<std::string>> expected = {
      {"Menu/Town", {"MenuTown", "MenuSmallTown", "MenuSmallTownHelp"}},
      {"Menu/MenuHelp", {"MenuHelp", "MenuHelpHelp"}},
      {"Menu/Quest", {"MenuQuest", "Quest"}},
      {"Menu/Reforge", {"MenuReforge", "Reforge"}},
      {"Constants/Auto", {"Auto", "InputPs", "InputNin", "InputSteam"}},
      {"Constants/Qty", {"Own", "Qty"}}};
  EXPECT_EQ(shared, expected);
}

TEST(LocStringsTest, EnglishDefaultsKeepTheirExactText) {
  // No Loc exists in this test, so Value() returns the English default. Line breaks, the {0}
  // placeholder and the space at the end of CollectHelp are part of the compared text.
  EXPECT_EQ(LocStrings::MenuTown().Value(), "Town");
  EXPECT_EQ(LocStrings::MenuSmallTownHelp().Value(), "Welcome to Smalltown! Please enjoy your stay!");
  EXPECT_EQ(LocStrings::InnModal().Value(), "Rest at the Inn?\n[Restore HP and MP]\nPrice: {0}G");
  EXPECT_EQ(LocStrings::CollectHelp().Value(), "Collect reforged item: ");
  EXPECT_EQ(LocStrings::Qty().Value(), "x");
  EXPECT_EQ(LocStrings::Currency().Value(), "G");
  EXPECT_EQ(LocStrings::Received().Value(), "Received");
  EXPECT_EQ(LocStrings::Received().key, "Constants/Recieved");
}

TEST(LocStringsTest, OtherLanguagesTranslateSharedKeysOnce) {
  LocWorld w(R"({"assets": [{"type": "LocTable", "name": "Deutsch", "langName": "Deutsch",
      "locValues": [{"key": "Menu/Town", "val": "Stadt"}]}]})");
  ASSERT_FALSE(Loc::SetLanguage("Deutsch"));
  // The two fields have different English defaults but the same key, so the single row replaces
  // both.
  EXPECT_EQ(LocStrings::MenuTown().Value(), "Stadt");
  EXPECT_EQ(LocStrings::MenuSmallTownHelp().Value(), "Stadt");

  // This language has no table, so every lookup misses and shows the key rather than the default.
  // The keys are not empty, so no warning is logged.
  ASSERT_FALSE(Loc::SetLanguage("Klingon"));
  Orv::Engine::Log::Capture log;
  EXPECT_EQ(LocStrings::Received().Value(), "Constants/Recieved");
  EXPECT_EQ(LocStrings::InputSteam().Value(), "Constants/Auto");
  EXPECT_EQ(LocStrings::Yes().Value(), "Constants/Yes");
  EXPECT_EQ(log.Count(Orv::Engine::LogLevel::Warning), 0);
}

TEST(HelpStringsTest, TopicsKeysAndSharedEntries) {
  auto entries = HelpStrings::Entries();
  ASSERT_EQ(entries.size(), 88u);
  // A help key equals its field name except for these three. Help_MovementTitle uses the key of
  // Help_MovementHelp, so one row translates both further down.
  const std::map<std::string, std::string> renamed = {{"Help_MovementTitle", "Help_MovementHelp"},
                                                      {"Help_Stats2Help", "Help_StatsHelp2"},
                                                      {"Help_Stats3Help", "Help_StatsHelp3"}};
  for (const auto& e : entries) {
    auto it = renamed.find(e.field);
    EXPECT_EQ(e.text->key, it == renamed.end() ? std::string(e.field) : it->second);
  }
  // Equal names, distinct topics (each has its own page, named by the key).
  EXPECT_EQ(HelpStrings::Help_Stats2().Value(), HelpStrings::Help_Stats().Value());
  EXPECT_NE(HelpStrings::Help_Stats2().key, HelpStrings::Help_Stats().key);
  EXPECT_EQ(HelpStrings::Help_StatusEffectsMagic2().Value(), "Status Effects - Magic");
  EXPECT_EQ(HelpStrings::Help_CharactersSELVINETitle().Value(), "SELVINE");
  EXPECT_EQ(HelpStrings::Help_MovementTitle().Value(), "Movement");

  // The Loc is made only at this point, so the checks above read the English defaults.
  LocWorld w(R"({"assets": [{"type": "LocTable", "name": "Deutsch", "langName": "Deutsch",
      "locValues": [{"key": "Help_MovementHelp", "val": "Bewegung"}]}]})");
  ASSERT_FALSE(Loc::SetLanguage("Deutsch"));
  EXPECT_EQ(HelpStrings::Help_MovementTitle().Value(), "Bewegung");
  EXPECT_EQ(HelpStrings::Help_MovementHelp().Value(), "Bewegung");
  // The table has no row for this entry, so its key is shown, in the renamed form.
  EXPECT_EQ(HelpStrings::Help_Stats2Help().Value(), "Help_StatsHelp2");
}

}  // namespace
