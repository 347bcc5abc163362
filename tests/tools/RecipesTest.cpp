/*
 * Checks how recipe files are read, how their fields are fetched and how the made files are stored
 * or compared. ParseRecipes collects errors in a list and carries on, while Fields throws a
 * RecipeError at the first field it cannot accept. OutputFolder remembers what was put into it, so
 * its search for strays has to come after the last Put.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/engine/core/EngineFixtures.h"
#include "tools/common/Recipes.h"

using namespace Orv::Tools;

namespace {

// Joins the parse errors, one to a line, and gives "" when there are none. The recipes that were
// accepted are handed over too if the caller passes a list.
std::string Errors(const std::string& text, std::vector<Recipe>* recipes = nullptr) {
  std::vector<std::string> errors;
  auto read = ParseRecipes(text, "icons.json", errors);
  if (recipes) *recipes = std::move(read);
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  return all;
}

}  // namespace

TEST(Recipes, BadFilesAndRecipesAreRefusedNamingWhere) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A folder or id that could lead outside the output folder is refused, and a missing id gets the
  // same message as a bad one. Recipes are counted from 1, so a repeated id is reported at its
  // second use.
  const Case cases[] = {
      {"{ not json", "icons.json: not valid JSON"},
      {R"({"recipes": []})", "icons.json: \"folder\" must name an output folder"},
      {R"({"folder": "../up", "recipes": []})", "\"folder\" must name an output folder"},
      {R"({"folder": "/abs", "recipes": []})", "\"folder\" must name an output folder"},
      {R"({"folder": "icons", "recipe": []})", "unknown field 'recipe'"},
      {R"({"folder": "icons", "recipes": [{"id": "../sword"}]})", "recipe 1: \"id\" must be a name"},
      {R"({"folder": "icons", "recipes": [{"kind": "icon"}]})", "recipe 1: \"id\" must be a name"},
      {R"({"folder": "icons", "recipes": [{"id": "a"}, {"id": "a"}]})", "recipe 2: the id 'a' is used twice"},
  };
  // A fragment is searched for because the text may hold further errors and ends in a line break.
  for (const auto& c : cases) EXPECT_NE(Errors(c.text).find(c.expected), std::string::npos) << c.text << "\n" << Errors(c.text);

  // The good recipes of a file still load beside a bad one.
  std::vector<Recipe> read;
  Errors(R"({"folder": "icons", "recipes": [{"id": "a/b"}, {"id": "good", "kind": "icon"}]})", &read);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].id, "good");
  // The id is moved out of the fields, so code that checks for unread fields need not read it
  // first.
  EXPECT_FALSE(read[0].fields.contains("id"));
}

TEST(Recipes, FieldsNameTheFieldAtFault) {
  std::vector<std::string> errors;
  const auto read = ParseRecipes(
      R"({"folder": "icons", "defaults": {"size": 64, "spare": 1},
          "recipes": [{"id": "sword", "size": 9000, "icon": 3, "qualty": "rare", "kind": "icn"}]})",
      "icons.json", errors);
  ASSERT_EQ(read.size(), 1u);
  // Each call builds its own Fields, because reads are recorded there and an earlier check would
  // otherwise count towards CheckAllUsed.
  auto failure = [&](auto use) -> std::string {
    Fields f(read[0]);
    try {
      use(f);
    } catch (const RecipeError& e) {
      return e.what();
    }
    return "";
  };
  // The recipe's 9000 wins over the default of 64, so the range check has something to refuse.
  EXPECT_EQ(failure([](Fields& f) { f.Integer("size", 0, 8, 2048); }),
            "icons.json: recipe 'sword': field 'size': must lie within [8, 2048]");
  EXPECT_EQ(failure([](Fields& f) { f.String("icon", ""); }), "icons.json: recipe 'sword': field 'icon': must be a text");
  EXPECT_EQ(failure([](Fields& f) { f.Choice("kind", "", {"icon", "enemy"}); }),
            "icons.json: recipe 'sword': field 'kind': 'icn' is none of: icon, enemy");
  // Only the recipe's own fields count as misspelt; unread defaults are for other kinds.
  EXPECT_EQ(failure([](Fields& f) {
              // Get marks a field as used without judging its value, so the bad size and icon pass
              // and the misspelt name is what remains.
              f.Get("size");
              f.Get("icon");
              f.Get("kind");
              f.CheckAllUsed();
            }),
            "icons.json: recipe 'sword': unknown field 'qualty'");
  Fields f(read[0]);
  // A field that is absent gives the fallback, 7, instead of an error.
  EXPECT_EQ(f.Integer("missing", 7, 0, 10), 7);
}

TEST(Recipes, CheckingFindsMissingDifferentStrayAndTwiceMadeFiles) {
  Orv::Testing::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "icons");
  // Each temporary stream closes at the end of its statement, so the contents are on disk before
  // they are compared.
  std::ofstream(folder.path() / "icons/same.png") << "same";
  std::ofstream(folder.path() / "icons/old.png") << "old";
  std::ofstream(folder.path() / "icons/stray.png") << "stray";
  std::ofstream(folder.path() / "icons/notes.txt") << "not a picture";

  // With true the folder is only compared: Put returns false and notes a problem where the file on
  // disk is not what was made.
  OutputFolder check(folder.path(), true);
  EXPECT_TRUE(check.Put("icons/same.png", "same"));
  EXPECT_FALSE(check.Put("icons/old.png", "new"));
  EXPECT_FALSE(check.Put("icons/new.png", "new"));
  // A second Put to the same path fails even with equal bytes, since two recipes would be fighting
  // over one file.
  EXPECT_FALSE(check.Put("icons/same.png", "same"));
  // Only files with a listed extension that no Put has named are strays, so notes.txt is passed
  // over and old.png is reported just once, as different.
  check.FindStrays({".png"});
  EXPECT_EQ(check.problems(), (std::vector<std::string>{"icons/old.png: differs from what its recipe makes",
                                                        "icons/new.png: missing (its recipe makes it)",
                                                        "icons/same.png: made by two recipes",
                                                        "icons/stray.png: no recipe makes it"}));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "icons/new.png")) << "checking writes nothing";

  // A new object starts with an empty record, so old.png can be put again; with false it is
  // overwritten and the missing folder "more" is created.
  OutputFolder write(folder.path(), false);
  EXPECT_TRUE(write.Put("icons/old.png", "new"));
  EXPECT_TRUE(write.Put("more/new.png", "new"));
  std::ifstream in(folder.path() / "icons/old.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "more/new.png"));
}
