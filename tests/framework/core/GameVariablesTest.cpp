/*
 * Checks a component that stores game progress as sets of keys, named numbers and collection
 * times, each with its own rules for missing keys. Flags, treasures and numbers also have
 * temporary twins, which are kept apart from the saved ones and take no part in Save and Load.
 * Save produces a plain record that goes through Json and back, and Load replaces the saved
 * collections from such a record. A World has to exist before a store is made, because the store
 * lives on a GameObject.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/core/World.h"
#include "framework/core/GameVariables.h"

using namespace Orv::Common;
using namespace Orv::Engine;

namespace {
// One row per key set, holding member functions of the same shape, so that a single loop can put
// every set through the same checks.
struct SetOps {
  const char* name;
  std::function<bool(GameVariables&, const std::string&)> has;
  std::function<void(GameVariables&, const std::string&)> add, clear;
  std::function<void(GameVariables&, const std::string&, bool)> set;
};

GameVariables& MakeStore() { return GameObject::Create("Toolbox").AddComponent<GameVariables>(); }
}  // namespace

TEST(GameVariables, KeySetsAddClearAndSetByExactKey) {
  using V = GameVariables;
  const std::vector<SetOps> sets = {
      {"flags", &V::HasFlag, &V::AddFlag, &V::ClearFlag, &V::SetFlag},
      {"treasures", &V::HasTreasure, &V::AddTreasure, &V::ClearTreasure, &V::SetTreasure},
      {"temp flags", &V::HasTempFlag, &V::AddTempFlag, &V::ClearTempFlag, &V::SetTempFlag},
      {"temp treasures", &V::HasTempTreasure, &V::AddTempTreasure, &V::ClearTempTreasure, &V::SetTempTreasure},
  };
  for (const auto& ops : sets) {
    SCOPED_TRACE(ops.name);
    World world;
    auto& store = MakeStore();
    ops.add(store, "Key");
    // The key is added twice and cleared once. It must then be gone, since these are sets and not
    // counters.
    ops.add(store, "Key");
    EXPECT_FALSE(ops.has(store, "key"));  // letter case makes another key
    ops.clear(store, "Key");
    EXPECT_FALSE(ops.has(store, "Key"));
    ops.set(store, "Key", true);
    EXPECT_TRUE(ops.has(store, "Key"));
    ops.set(store, "Key", false);
    EXPECT_FALSE(ops.has(store, "Key"));
  }
  World world;
  auto& store = MakeStore();
  store.AddGuid("a1");
  EXPECT_TRUE(store.ContainsGuid("a1"));
  store.AddTempFlag("Boss");
  // A temporary flag must not show up among the saved ones, or it would end up in the saved
  // record.
  EXPECT_FALSE(store.HasFlag("Boss"));
}

TEST(GameVariables, CountersAddToWhatIsStored) {
  World world;
  auto& store = MakeStore();
  EXPECT_EQ(store.GetNum("fish"), 0);
  // Reading a missing number gives 0 but does not create an entry, so a query never changes what
  // gets saved.
  EXPECT_FALSE(store.IsNumContains("fish"));
  store.AddNum("fish", 2);
  store.AddNum("fish", 3);
  EXPECT_EQ(store.GetNum("fish"), 5);
  store.SetNum("fish", -1);
  EXPECT_EQ(store.GetNum("fish"), -1);
  store.SetNum("big", INT_MAX);
  // Adding stops at the largest int instead of wrapping around to a negative number.
  store.AddNum("big", 1);
  EXPECT_EQ(store.GetNum("big"), INT_MAX);

  store.SetTempNum("seed", 77);
  EXPECT_TRUE(store.IsTempNumContains("seed"));
  EXPECT_EQ(store.GetTempNum("seed"), 77);
  EXPECT_EQ(store.GetTempNum("fish"), 0);
  EXPECT_FALSE(store.IsNumContains("seed"));
}

TEST(GameVariables, CollectableTimesDefaultToTheEarliestTime) {
  World world;
  auto& store = MakeStore();
  EXPECT_EQ(store.GetCollectableTime("herb").ticks, 0);
  store.SetCollectableNow("herb");
  const DateTime taken = store.GetCollectableTime("herb");
  EXPECT_LT(store.GetCollectableTime("never"), taken);
  // Ticks count from year 1: any date after 2020 lies beyond 2019 years of ticks.
  EXPECT_GT(taken.ticks, int64_t{2019} * 365 * 86400 * DateTime::kTicksPerSecond);
  store.SetCollectable("herb", DateTime::FromTicks(5));
  EXPECT_EQ(store.GetCollectableTime("herb").ticks, 5);
}

TEST(GameVariables, SaveAndLoadRoundTripTheFiveSavedCollections) {
  World world;
  auto& store = MakeStore();
  store.AddGuid("g-1");
  store.AddFlag("Chapter2");
  store.AddFlag("chapter2");
  store.AddTreasure("Chest_3");
  store.SetNum("a", 1);
  store.SetNum("b", 2);
  // At this size a double can only hold multiples of 128, so the trailing 123 survives only if
  // ticks stay integers all the way through Json.
  store.SetCollectable("herb", DateTime::FromTicks(638'000'000'000'000'123));
  store.SetCollectable("ore", DateTime::FromTicks(1));
  store.AddTempFlag("Boss");
  store.AddTempTreasure("Refill");
  store.SetTempNum("seed", 9);

  const Json json = ToJson(store.Save());
  // Fixes the field names and their order, which stored saves depend on. Maps are written as two
  // parallel lists in key order, and keys sort by byte, so "Chapter2" comes before "chapter2".
  // None of the temporary entries may appear.
  EXPECT_EQ(json.dump(),
            R"({"guids":["g-1"],"flags":["Chapter2","chapter2"],"treasures":["Chest_3"],)"
            R"("collectablekeys":["herb","ore"],"collectablevals":[638000000000000123,1],)"
            R"("numkeys":["a","b"],"numvals":[1,2]})");

  auto& loaded = GameObject::Create("Other").AddComponent<GameVariables>();
  // Load replaces rather than merges: this flag has to vanish for the comparison of Flags below to
  // hold.
  loaded.AddFlag("Stale");
  loaded.AddTempFlag("Kept");
  GameVariablesData data;
  // FromJson returns the problems it found, so an empty result means that every field was read.
  ASSERT_TRUE(FromJson(json, data).empty());
  loaded.Load(data);
  EXPECT_EQ(loaded.Flags, store.Flags);
  EXPECT_EQ(loaded.Guids, store.Guids);
  EXPECT_EQ(loaded.Treasures, store.Treasures);
  EXPECT_EQ(loaded.Nums, store.Nums);
  EXPECT_EQ(loaded.Collectables, store.Collectables);
  EXPECT_TRUE(loaded.HasTempFlag("Kept"));  // temporary collections are left as they are
  EXPECT_FALSE(loaded.HasTempFlag("Boss"));
}

TEST(GameVariables, LoadPairsToTheShorterListAndRejectsRepeatedKeysWhole) {
  World world;
  auto& store = MakeStore();
  GameVariablesData uneven;
  uneven.numkeys = {"a", "b", "c"};
  uneven.numvals = {1, 2};
  uneven.collectablekeys = {"x"};
  uneven.collectablevals = {10, 20};
  {
    Log::Capture log;
    store.Load(uneven);
    // One warning for each uneven pair of lists: the key "c" has no value and the value 20 has no
    // key. Both leftovers are dropped and the complete pairs are loaded.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  }
  EXPECT_EQ(store.Nums, (std::map<std::string, int32_t>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(store.GetCollectableTime("x").ticks, 10);

  GameVariablesData repeated;
  repeated.flags = {"New"};
  repeated.numkeys = {"a", "a"};
  repeated.numvals = {1, 2};
  // The repeated key has to be found before anything is changed. Load replaces collections, so a
  // failure halfway would lose the old values as well as leave new ones behind.
  EXPECT_THROW(store.Load(repeated), std::invalid_argument);
  // Nothing of the bad record was applied.
  EXPECT_FALSE(store.HasFlag("New"));
  EXPECT_EQ(store.GetNum("b"), 2);
  EXPECT_EQ(store.GetCollectableTime("x").ticks, 10);
}
