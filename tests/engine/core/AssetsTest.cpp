/*
 * Loads JSON assets into typed C++ objects and converts plain structs to JSON and back, checking
 * values, references and error texts. The types list their fields in a Fields template that hands
 * each key and member to a visitor. The asset tests write files into a temporary folder, load them
 * into an AssetDatabase and look assets up by type and name. The record tests call ToJson,
 * FromJson and JsonReader directly, with no database.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv::Engine;

namespace {
class LootTable : public Asset {
 public:
  int gold = 0;
  template <class V>
  void Fields(V& v) {
    // The base call passes on the fields Asset itself visits; without it they would be skipped for
    // this class.
    Asset::Fields(v);
    v("gold", gold);
  }
  ORV_ASSET_FIELDS()
};

// The numbers are written out because the JSON carries kind as a number: 1 reads as Ranged, so
// renumbering changes what existing data means.
enum class Kind { Melee = 0, Ranged = 1 };

// Not an asset, so it has no type name to register, yet the reference inside it must still be
// bound when it sits in an asset's list.
struct Drop {
  AssetRef<LootTable> table;
  float chance = 0.0f;
  template <class V>
  void Fields(V& v) {
    v("table", table);
    v("chance", chance);
  }
};

class Enemy : public Asset {
 public:
  int level = 1;
  Kind kind = Kind::Melee;
  std::string title;
  Vector3 offset{0.0f};
  AssetRef<LootTable> loot;
  std::vector<Drop> drops;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("level", level);
    v("kind", kind);
    v("title", title);
    v("offset", offset);
    v("loot", loot);
    v("drops", drops);
  }
  ORV_ASSET_FIELDS()
};

// Enemy::Fields calls Asset::Fields in turn, so one visit covers three levels of fields.
class Boss : public Enemy {
 public:
  int phases = 2;
  template <class V>
  void Fields(V& v) {
    Enemy::Fields(v);
    v("phases", phases);
  }
  ORV_ASSET_FIELDS()
};

// Needs its loot table to hold gold: a check only the bound reference can answer.
class Chest : public Asset {
 public:
  AssetRef<LootTable> loot;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("loot", loot);
  }
  ORV_ASSET_FIELDS()
  void CheckBound(std::vector<std::string>& problems) const override {
    // The null test comes first because a reference that is absent or did not resolve has no gold
    // to read.
    if (loot && loot->gold <= 0) problems.push_back("field 'loot': '" + loot->name + "' holds no gold");
  }
};

// The order of the calls in Fields is the order of the keys in the JSON text.
struct Stats {
  int battlesWon = 0;
  float playTime = 0.0f;
  std::vector<std::string> names;
  std::optional<int> best;
  template <class V>
  void Fields(V& v) {
    v("battlesWon", battlesWon);
    v("playTime", playTime);
    v("names", names);
    v("best", best);
  }
};

void Write(const std::filesystem::path& p, const std::string& text) {
  // An ofstream does not create missing folders, and its failure to open would go unnoticed here.
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // reads it.
  std::ofstream(p) << text;
}

struct AssetsTest : ::testing::Test {
  void SetUp() override {
    // These strings are what "type" must hold in the JSON. Registration is static, so it has to
    // precede the loads but needs no database.
    AssetDatabase::RegisterType<LootTable>("LootTable");
    AssetDatabase::RegisterType<Enemy>("Enemy");
    AssetDatabase::RegisterType<Boss>("Boss");
    AssetDatabase::RegisterType<Chest>("Chest");
  }
  Orv::Testing::TempFolder dir;
};
}  // namespace

TEST_F(AssetsTest, LoadsFilesListsFamiliesAndReferences) {
  // This file gives no name and sits in a subfolder; the asset is still found as SlimeLoot, after
  // its file name.
  Write(dir.path() / "loot" / "SlimeLoot.json", R"({"type": "LootTable", "gold": 12})");
  Write(dir.path() / "enemies.json", R"({"assets": [
    {"type": "Enemy", "name": "Slime", "level": 3, "kind": 1, "title": "Blob", "offset": [0, 1.5, 0],
     "loot": "SlimeLoot", "drops": [{"table": "SlimeLoot", "chance": 0.25}]},
    {"type": "Boss", "name": "King", "phases": 3}
  ]})");
  Log::Capture log;
  AssetDatabase db;
  db.LoadFolder(dir.path());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(db.Errors().empty()) << db.Errors().front();
  const Enemy* slime = db.Get<Enemy>("Slime");
  ASSERT_NE(slime, nullptr);
  EXPECT_EQ(slime->level, 3);
  EXPECT_EQ(slime->kind, Kind::Ranged);
  EXPECT_EQ(slime->offset.y, 1.5f);
  ASSERT_TRUE(slime->loot);
  EXPECT_EQ(slime->loot->gold, 12);
  // Both references lead to one shared object, not to a copy each.
  EXPECT_EQ(slime->drops.at(0).table.Get(), slime->loot.Get());
  // Slime exists but is a plain Enemy, so asking for the derived type gives null.
  EXPECT_EQ(db.Get<Boss>("Slime"), nullptr);
  ASSERT_NE(db.Get<Boss>("King"), nullptr);
  EXPECT_EQ(db.Get<Boss>("King")->phases, 3);
  EXPECT_NE(db.Get<Enemy>("King"), nullptr) << "a derived type answers a query for its base";
  EXPECT_EQ(db.All<Enemy>().size(), 2u);
}

TEST_F(AssetsTest, ProblemsNameFileAndFieldAndTheRestLoads) {
  Write(dir.path() / "a_bad.json", "{ not json");
  // Wrong has two mistakes and both are reported. Self names an asset that exists but is an Enemy
  // where a LootTable is needed. Typed is correct, though its table comes later in the file.
  Write(dir.path() / "b.json", R"({"assets": [
    {"type": "Enemy", "name": "Wrong", "level": "high", "loot": "Nothing"},
    {"type": "Enemy", "name": "Typed", "loot": "Fine"},
    {"type": "Dragon", "name": "Unknown"},
    {"type": "Enemy", "name": "Huge", "level": 99999999999},
    {"type": "LootTable", "name": "Fine"},
    {"type": "Enemy", "name": "Self", "loot": "Wrong"}
  ]})");
  Log::Capture log;
  AssetDatabase db;
  db.LoadFolder(dir.path());
  // Looks for a fragment in any error, so the tests do not depend on the order or the number of
  // errors.
  auto has = [&](const std::string& fragment) {
    for (const auto& e : db.Errors())
      if (e.find(fragment) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("a_bad.json: not valid JSON"));
  EXPECT_TRUE(has("(Wrong): field 'level': expected a whole number"));
  EXPECT_TRUE(has("field 'loot': no asset named 'Nothing'"));
  EXPECT_TRUE(has("unknown type 'Dragon'"));
  // The value is a whole number but exceeds the largest 32-bit int, 2147483647, so it is refused
  // instead of being cut down.
  EXPECT_TRUE(has("(Huge): field 'level': 99999999999 is out of range"));
  EXPECT_TRUE(has("field 'loot': 'Wrong' is not of the expected type"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "b.json"));
  ASSERT_NE(db.Get<Enemy>("Typed"), nullptr);
  EXPECT_EQ(db.Get<Enemy>("Typed")->loot->name, "Fine");
  EXPECT_EQ(db.Get<Enemy>("Wrong")->level, 1) << "a bad field keeps its default";
}

TEST_F(AssetsTest, BoundChecksRunOnceAfterTheReferencesAreBound) {
  // The chest is read before the table it needs, so its check can only run after binding.
  Write(dir.path() / "a_chests.json", R"({"assets": [
    {"type": "Chest", "name": "Empty", "loot": "NoGold"}, {"type": "Chest", "name": "Full", "loot": "Gold"}]})");
  Write(dir.path() / "b_loot.json", R"({"assets": [
    {"type": "LootTable", "name": "NoGold"}, {"type": "LootTable", "name": "Gold", "gold": 5}]})");
  Log::Capture log;
  AssetDatabase db;
  db.LoadFolder(dir.path());
  // Only Empty fails: its table keeps the default gold of 0, while Full's table has 5. The assert
  // guards the index below.
  ASSERT_EQ(db.Errors().size(), 1u);
  EXPECT_NE(db.Errors()[0].find("a_chests.json (Empty): field 'loot': 'NoGold' holds no gold"), std::string::npos);
  db.LoadText(R"({"type": "Chest", "loot": "NoGold"})", "Later.json");
  db.ResolveReferences();
  // The second call must add nothing. The count goes from 1 to 2 for the new chest alone; checking
  // Empty again would make it larger.
  db.ResolveReferences();
  EXPECT_EQ(db.Errors().size(), 2u) << "each asset is checked once, after its own load";
}

TEST(Records, RoundTripInDeclaredOrder) {
  Stats s{4, 0.1f, {"Ari", "Bo"}, std::nullopt};
  Json j = ToJson(s);
  // The float is written in its short form, 0.1, not with the digits it gains when widened to
  // double.
  EXPECT_EQ(j.dump(), R"({"battlesWon":4,"playTime":0.1,"names":["Ari","Bo"],"best":null})");
  Stats back;
  EXPECT_TRUE(FromJson(j, back).empty());
  EXPECT_EQ(back.playTime, 0.1f);
  EXPECT_EQ(back.names, s.names);
  // The target still holds the values read above, so a kept value can be told from a default. The
  // absent "names" is no error, and "best" is read although two fields before it failed.
  auto errors = FromJson(Json::parse(R"({"battlesWon": true, "playTime": 1e300, "best": 7})"), back);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "field 'battlesWon': expected a whole number, got boolean");
  EXPECT_EQ(errors[1], "field 'playTime': 1e+300 is out of range");
  EXPECT_EQ(back.playTime, 0.1f) << "an out-of-range float keeps its value";
  EXPECT_EQ(back.best, 7);

  Vector3 v{1.0f, 2.0f, 3.0f};
  errors.clear();
  JsonReader r(Json::object(), "", errors);
  // The last component, 2, differs from the 3 already in v, so a vector written component by
  // component would show up below.
  r.Decode(Json::parse("[1, 1e300, 2]"), v, "spot");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "field 'spot[1]': 1e+300 is out of range");
  EXPECT_EQ(v, Vector3(1.0f, 2.0f, 3.0f)) << "a vector with a component beyond the float range keeps its value";
}

TEST(Records, SharedRecordsReadAsNewObjectsAndNullAsNone) {
  std::vector<std::shared_ptr<Stats>> list{std::make_shared<Stats>(Stats{3, 0.5f, {}, 2}), nullptr};
  Json j = ToJson(list);
  EXPECT_EQ(j.dump(), R"([{"battlesWon":3,"playTime":0.5,"names":[],"best":2},null])");
  std::vector<std::shared_ptr<Stats>> back{std::make_shared<Stats>()};
  // Holding the old object keeps its address from being reused, so the inequality below proves
  // that a new one was made.
  const auto keep = back[0];
  EXPECT_TRUE(FromJson(j, back).empty());
  ASSERT_EQ(back.size(), 2u);
  ASSERT_TRUE(back[0]);
  EXPECT_NE(back[0], keep);
  EXPECT_EQ(back[0]->battlesWon, 3);
  EXPECT_EQ(back[1], nullptr);
}
