/*
 * Checks how Loc selects a language and looks up keys, how it reads CSV text files, and how a
 * label component picks up the result. SetLanguage and LoadFile return an error value, so
 * ASSERT_FALSE around them means success. LocWorld supplies a world with a Loc, filled from the
 * JSON tables where a test passes them. Loc::Get and LocalizedText::Value follow the language set
 * last, so the order of calls within a test matters.
 */
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "framework/text/LocalizedText.h"
#include "framework/text/LocalizedTextUI.h"
#include "tests/support/engine/core/EngineFixtures.h"
#include "tests/support/framework/LocFixture.h"

using namespace Orv::Common;
using Orv::Engine::Log;
using Orv::Engine::LogLevel;
using Orv::Testing::LocWorld;

namespace {

// Two tables share the language name Deutsch with different texts, which shows which one is used.
// The first of them also holds an empty value, a null value and an empty key. Doubled repeats a
// key and Keyless has a null one, and both make the load fail. The English table says Store where
// the tests pass the default Shop, so the source of a text can be told from the result.
constexpr std::string_view kTables = R"({"assets": [
  {"type": "LocTable", "name": "English", "langName": "English",
   "locValues": [{"key": "Menu/Shop", "val": "Store"}]},
  {"type": "LocTable", "name": "Deutsch", "langName": "Deutsch", "langShort": "DE",
   "locValues": [{"key": "Menu/Shop", "val": "Laden"}, {"key": "Menu/Empty", "val": ""},
                 {"key": "", "val": "Leer-Schluessel"}, {"key": "Menu/Null", "val": null}]},
  {"type": "LocTable", "name": "DeutschAlt", "langName": "Deutsch",
   "locValues": [{"key": "Menu/Shop", "val": "Geschaeft"}]},
  {"type": "LocTable", "name": "Doubled", "langName": "Doubled",
   "locValues": [{"key": "A", "val": "1"}, {"key": "A", "val": "2"}]},
  {"type": "LocTable", "name": "Keyless", "langName": "Keyless",
   "locValues": [{"key": "A", "val": "1"}, {"key": null, "val": "2"}]}
]})";

TEST(LocTest, EnglishShowsDefaultsWhateverTheTablesHold) {
  LocWorld w(kTables);
  ASSERT_TRUE(w.db.Errors().empty()) << w.db.Errors().front();
  LocalizedText shop("Menu/Shop", "Shop");
  EXPECT_EQ(Loc::Language(), "English");
  EXPECT_EQ(shop.Value(), "Shop");

  // Once the English table is loaded, Loc::Get reads Store from it, yet LocalizedText still
  // returns the default it was built with.
  ASSERT_FALSE(Loc::SetLanguage("English"));
  EXPECT_EQ(Loc::Get("Menu/Shop"), "Store");
  EXPECT_EQ(shop.Value(), "Shop");
  EXPECT_EQ(shop.ToString(), "Shop");
}

TEST(LocTest, OtherLanguageUsesFirstMatchingTableAndFallsBackToKey) {
  LocWorld w(kTables);
  Log::Capture log;
  ASSERT_FALSE(Loc::SetLanguage("Deutsch"));
  EXPECT_EQ(Loc::Language(), "Deutsch");
  EXPECT_EQ(LocalizedText("Menu/Shop", "Shop").Value(), "Laden");  // not the second Deutsch table
  // Missing, empty and null texts all show the key; none of them warns.
  EXPECT_EQ(LocalizedText("Menu/Missing", "Missing").Value(), "Menu/Missing");
  EXPECT_EQ(Loc::Get("Menu/Empty"), "Menu/Empty");
  EXPECT_EQ(Loc::Get("Menu/Null"), "Menu/Null");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  ASSERT_FALSE(Loc::SetLanguage("English"));
  EXPECT_EQ(LocalizedText("Menu/Shop", "Shop").Value(), "Shop");
}

TEST(LocTest, UnsetKeyOutsideEnglishWarnsAndShowsDefault) {
  LocWorld w;
  ASSERT_FALSE(Loc::SetLanguage("Klingon"));  // no table: empty dictionary
  Log::Capture log;
  // An empty key has no entry here, so the default is shown with a warning. A named key without an
  // entry would show itself and stay silent.
  EXPECT_EQ(LocalizedText().Value(), "");
  EXPECT_EQ(LocalizedText("", "Fallback").Value(), "Fallback");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LocalizedText [] not localized"));
  EXPECT_EQ(Loc::Get(""), "");
}

TEST(LocTest, EmptyKeyMappedByTableResolves) {
  // The empty key is looked up like any other, so a table row for it wins over the default.
  LocWorld w(kTables);
  ASSERT_FALSE(Loc::SetLanguage("Deutsch"));
  EXPECT_EQ(LocalizedText("", "Fallback").Value(), "Leer-Schluessel");
}

TEST(LocTest, BrokenTableKeepsPreviousLanguageAndTexts) {
  // Both tables hold a valid row A = 1 before the bad one. That Get("A") still returns the key
  // shows that a failed load leaves no partial rows behind, and Laden shows that the old texts
  // survive.
  for (const char* broken : {"Doubled", "Keyless"}) {
    SCOPED_TRACE(broken);
    LocWorld w(kTables);
    ASSERT_FALSE(Loc::SetLanguage("Deutsch"));
    Log::Capture log;
    auto error = Loc::SetLanguage(broken);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(broken), std::string::npos) << *error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, *error));
    EXPECT_EQ(Loc::Language(), "Deutsch");
    EXPECT_EQ(Loc::Get("Menu/Shop"), "Laden");
    EXPECT_EQ(Loc::Get("A"), "A");
  }
}

TEST(LocTest, WithoutLocEverythingReadsEnglish) {
  // This world has no Loc. Reads fall back to the default or the key, and SetLanguage reports an
  // error, which is why it is expected to be true here.
  Orv::Engine::World world;
  Log::Capture log;
  EXPECT_EQ(Loc::Language(), "English");
  EXPECT_EQ(LocalizedText("Menu/Shop", "Shop").Value(), "Shop");
  EXPECT_EQ(Loc::Get("Menu/Shop"), "Menu/Shop");
  EXPECT_TRUE(Loc::SetLanguage("Deutsch"));
  EXPECT_EQ(Loc::Language(), "English");
}

TEST(LocTest, NewLocStartsInEnglishAfterAnEarlierOne) {
  {
    // The inner scope ends this Loc before the next one is made, so a language kept in static
    // state would show up below as Deutsch.
    LocWorld w(kTables);
    ASSERT_FALSE(Loc::SetLanguage("Deutsch"));
  }
  LocWorld w(kTables);
  EXPECT_EQ(Loc::Language(), "English");
  EXPECT_TRUE(w.loc->locTableValues.empty());
}

// Shipped text files, read from a temporary content folder.
class LocFileTest : public ::testing::Test {
 protected:
  // The content path is shared by the whole process, so the old one is saved before it is replaced
  // and TearDown puts it back. Fixture members are constructed before SetUp, so m_world is built
  // under the old path and only later LoadFile calls see the temporary folder.
  void SetUp() override {
    m_previous = Orv::Engine::Application::ContentPath();
    Orv::Engine::Application::SetContentPath(m_content.path());
    std::filesystem::create_directories(m_content.path() / "Localization");
  }
  void TearDown() override { Orv::Engine::Application::SetContentPath(m_previous); }
  // Binary mode keeps CR, LF and byte-order mark bytes exactly as given, which the line-ending
  // cases depend on. The name carries no extension, just as LoadFile takes it.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(m_content.path() / "Localization" / (name + ".csv"), std::ios::binary) << text;
  }
  // Copies into an ordered map, so that a comparison does not depend on the order in which the
  // entries are stored.
  std::map<std::string, std::string> Texts() const {
    return {m_world.loc->locTableValues.begin(), m_world.loc->locTableValues.end()};
  }

  Orv::Testing::TempFolder m_content;
  std::filesystem::path m_previous;
  LocWorld m_world;
};

TEST_F(LocFileTest, SplitsAndCleansCells) {
  using TextMap = std::map<std::string, std::string>;
  // A key gets the file name and a dot in front, so the row Title in Menus.csv becomes
  // Menus.Title. The column headed with the current language gives the text. If no header matches
  // it, column 0 serves as both key and text, so "Title,Hello" gives Title. A quoted Key header is
  // not recognised, and the key then comes from column 0 as well.
  struct Case {
    const char* what;
    const char* file;
    TextMap expected;
  };
  const Case cases[] = {
      {"language column by header", "Key,English,French\nTitle,Hello,Bonjour\n",
       {{"Menus.Title", "Bonjour"}}},
      {"empty language cell shows the key text", "Key,French\nTitle,\n", {{"Menus.Title", "Title"}}},
      {"comma inside quotes stays", "Key,French\n\"A,B\",\"Salut, ami\"\n", {{"Menus.A,B", "Salut, ami"}}},
      {"quotes trimmed, backslashes dropped", "Key,French\n\"\"Q\\\"\"\",\"\\\"dit\\\"\"\n",
       {{"Menus.Q", "\"dit"}}},
      {"no language column: column 0 for both", "Key,English\nTitle,Hello\n", {{"Menus.Title", "Title"}}},
      {"last matching header wins", "French,Key,French\nBad,Title,Good\n", {{"Menus.Title", "Good"}}},
      {"quoted header is not the key label", "French,\"Key\"\nBonjour,Title\n", {{"Menus.Bonjour", "Bonjour"}}},
      {"lines end at CR, LF or both", "Key,French\rA,1\r\nB,2\nC,3", {{"Menus.A", "1"}, {"Menus.B", "2"}, {"Menus.C", "3"}}},
      {"empty first cell skips the line", "Key,French\n\n,Orphan\nA,1\n", {{"Menus.A", "1"}}},
      {"byte-order mark ignored", "\xEF\xBB\xBFKey,French\nA,1\n", {{"Menus.A", "1"}}},
      {"empty file", "", {}},
  };
  ASSERT_FALSE(Loc::SetLanguage("French"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loading adds to the dictionary and treats a repeated key as an error, so rows of the
    // previous case have to go first.
    m_world.loc->locTableValues.clear();
    Write("Menus", c.file);
    EXPECT_FALSE(m_world.loc->LoadFile("Menus"));
    EXPECT_EQ(Texts(), c.expected);
  }
}

TEST_F(LocFileTest, FailuresNameTheProblemAndKeepEarlierRows) {
  ASSERT_FALSE(Loc::SetLanguage("French"));
  Orv::Engine::Log::Capture log;
  auto missing = m_world.loc->LoadFile("Nope");
  ASSERT_TRUE(missing);
  EXPECT_EQ(*missing, "Missing file: Localization/Nope");

  Write("Twice", "Key,French\nA,1\nB,2\nA,3\nC,4\n");
  auto twice = m_world.loc->LoadFile("Twice");
  ASSERT_TRUE(twice);
  EXPECT_NE(twice->find("Twice.A"), std::string::npos) << *twice;
  EXPECT_NE(twice->find("line 4"), std::string::npos) << *twice;

  Write("Short", "Key,Notes,French\nD,n,5\nE,n\n");
  auto shortLine = m_world.loc->LoadFile("Short");
  ASSERT_TRUE(shortLine);
  EXPECT_NE(shortLine->find("line 3"), std::string::npos) << *shortLine;

  EXPECT_EQ(Texts(), (std::map<std::string, std::string>{{"Twice.A", "1"}, {"Twice.B", "2"}, {"Short.D", "5"}}));
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(LocFileTest, FileTextsShowOutsideEnglishUntilTheNextLanguageLoad) {
  // File rows live in the same dictionary that SetLanguage refills. Choosing even the same
  // language again drops them, and the key is shown until the file is loaded once more.
  Write("Menus", "Key,French\nTitle,Bonjour\n");
  ASSERT_FALSE(Loc::SetLanguage("French"));
  ASSERT_FALSE(m_world.loc->LoadFile("Menus"));
  EXPECT_EQ(LocalizedText("Menus.Title", "Hello").Value(), "Bonjour");
  ASSERT_FALSE(Loc::SetLanguage("French"));
  EXPECT_EQ(LocalizedText("Menus.Title", "Hello").Value(), "Menus.Title");
}

}  // namespace

namespace {

TEST(LocalizedTextUITest, LabelFollowsLanguageWhenEnabled) {
  LocWorld w(kTables);
  auto& go = Orv::Engine::GameObject::Create("Title");
  // The object stays inactive while it is put together, so the component is first enabled when its
  // key is already set.
  go.SetActive(false);
  auto& label = go.AddComponent<Orv::Engine::Label>();
  label.text = "Shop (authored)";
  go.AddComponent<LocalizedTextUI>().key = "Menu/Shop";

  go.SetActive(true);
  EXPECT_EQ(label.text, "Shop (authored)");  // English keeps the authored text

  ASSERT_FALSE(Loc::SetLanguage("Deutsch"));
  EXPECT_EQ(label.text, "Shop (authored)");  // no refresh while shown
  // Switching the object off and on enables the component again, which is the moment it looks up
  // its key.
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(label.text, "Laden");
}

}  // namespace
