// Numbers in game data beyond the ranges the rules keep to: each is named with its asset and
// field, and read as the nearest value within the range. The inputs are the data-asset fuzz
// regressions that showed them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "rpg/items/Enchantment.h"
#include "rpg/units/EnemyUnitStatsTemplate.h"
#include "rpg/units/HeroUnitStatsTemplate.h"
#include "world/dungeon/DungeonData.h"
#include "world/quests/Quest.h"

using namespace Orv;

namespace {

// Loads each saved JSON input into an asset database and checks the range complaints it records,
// word for word and in order. A table pairs each input with its expected complaints, and one loop
// runs the whole table. A second part then loads two of the inputs together and reads the stored
// fields, so that the reported replacement values are also checked in the objects themselves.
const std::filesystem::path kRegressions =
    std::filesystem::path(ORV_TEST_CONTENT_DIR) / ".." / "tests" / "fuzz" / "regressions" / "data_assets";

struct Case {
  const char* file;
  // Each entry leaves out the file name, which the comparison puts in front with a space. Order
  // matters, as entries are matched by index.
  std::vector<std::string> problems;
};

}  // namespace

TEST(DataRanges, NumbersBeyondTheRulesRangesAreNamedAndReadWithinThem) {
  Engine::World world;
  Content::RegisterContent(world);
  // The two floor grid messages name a limit of 32 but no "read as" value, unlike the rest.
  const Case cases[] = {
      {"quest-level-and-gold-beyond-range.json",
       {"(Q): field 'goldMult': 3e+38 is above 1000; read as 1000", "(Q): field 'expMult': -1 is below 0; read as 0",
        "(Q): field 'level': 2147483647 is above 9999; read as 9999"}},
      {"enchantment-max-level-int-max.json", {"(E): field 'maxLevel': 2147483647 is above 9999; read as 9999"}},
      {"enemy-gold-below-zero-and-speed-1e30.json",
       {"(T): field 'goldMultiplier': -2 is below 0; read as 0", "(T): field 'goldFluc': 1.5 is above 1; read as 1",
        "(T): field 'spdAverage': 1e+30 is above 200; read as 200"}},
      {"hero-speed-1e30.json",
       {"(H): field 'spd': 1e+30 is above 200; read as 200", "(H): field 'spdAdd': -1e+30 is below -200; read as -200"}},
      {"floor-grid-100000.json",
       {"(D): field 'width': 100000 is above 32, the widest grid a floor is built with",
        "(D): field 'height': 100000 is above 32, the widest grid a floor is built with"}},
      {"event-inventory-quantities-beyond-range.json",
       {"(G): field 'states[0].actions[0].quantity': -5 is below 1; read as 1",
        "(G): field 'states[0].actions[0].level': -2147483648 is below 1; read as 1",
        "(G): field 'states[0].actions[1].quantity': 2147483647 is above 999999; read as 999999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new database for each case keeps one file's errors out of the next file's count.
    Engine::AssetDatabase db;
    db.LoadText(Engine::Files::ReadRegular(kRegressions / c.file, 1 << 16), c.file);
    std::vector<std::string> problems;
    // Errors of other kinds are passed over here, but the count check prints the full list when it
    // fails.
    for (const std::string& error : db.Errors())
      if (error.find(" is above ") != std::string::npos || error.find(" is below ") != std::string::npos)
        problems.push_back(error);
    // A wrong count ends the whole test, so the indexing below can't run past the shorter list.
    ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(db.Errors());
    for (std::size_t i = 0; i < problems.size(); ++i)
      EXPECT_EQ(problems[i], c.file + std::string(" ") + c.problems[i]);
  }

  Engine::AssetDatabase db;
  for (const char* file : {"quest-level-and-gold-beyond-range.json", "enemy-gold-below-zero-and-speed-1e30.json"})
    db.LoadText(Engine::Files::ReadRegular(kRegressions / file, 1 << 16), file);
  const auto* quest = db.Get<Rpg::Quest>("Q");
  const auto* enemy = db.Get<Rpg::EnemyUnitStatsTemplate>("T");
  // Stops before the reads below would go through a null pointer.
  ASSERT_TRUE(quest && enemy);
  // The expected message says 9999, so a change to this constant must be matched in the table.
  EXPECT_EQ(quest->level, Rpg::kMaxItemLevel);
  // Exact comparison works for these floats because 1000, 0 and 1 have exact float forms.
  EXPECT_EQ(quest->goldMult, 1000.0f);
  EXPECT_EQ(enemy->goldMultiplier, 0.0f);
  EXPECT_EQ(enemy->goldFluc, 1.0f);
}
