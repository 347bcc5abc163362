/*
 * Checks the record of unlocked maps, dungeons and visited rooms, whose lists are public and
 * compared directly. A new map goes into both `maps` and `newMaps`; ClearNewMap takes it out of
 * the queue and notes it in `newMapsDone`, which blocks any later announcement. Visited rooms are
 * kept apart from these lists, under the name of their floor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "world/MapUnlocks.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;

namespace {

using Names = std::vector<std::string>;

class MapUnlocksTest : public ::testing::Test {
 public:
  // The world must be declared first: members are built in this order, and GameObject::Create is
  // given no world, so one has to exist already.
  World world;
  MapUnlocks& unlocks = GameObject::Create("Party").AddComponent<MapUnlocks>();
};

TEST_F(MapUnlocksTest, UnlockingKeepsOrderWithoutDuplicatesAndQueuesEachNewDestinationOnce) {
  unlocks.UnlockMap("Fishing");
  unlocks.UnlockMap("Town");
  unlocks.UnlockMap("Fishing");
  unlocks.UnlockDun("EvilCave_2");
  unlocks.UnlockDun("EvilCave_1");
  unlocks.UnlockDun("EvilCave_2");
  // The order is that of the first unlock, not alphabetical, and the repeated "Fishing" does not
  // move.
  EXPECT_EQ(unlocks.maps, (Names{"Fishing", "Town"}));
  EXPECT_EQ(unlocks.newMaps, (Names{"Fishing", "Town"}));
  EXPECT_EQ(unlocks.duns, (Names{"EvilCave_2", "EvilCave_1"}));
  EXPECT_TRUE(unlocks.IsMapUnlocked("Town"));
  EXPECT_FALSE(unlocks.IsMapUnlocked("town"));  // exact comparison
  EXPECT_TRUE(unlocks.IsDunUnlocked("EvilCave_1"));
  EXPECT_FALSE(unlocks.IsDunUnlocked("EvilCave_3"));

  // Unlocking for exploring also unlocks the map and queues it as new, so one call fills three
  // lists.
  unlocks.UnlockExplore("Cave");
  EXPECT_EQ(unlocks.maps.back(), "Cave");
  EXPECT_TRUE(unlocks.IsNewMap("Cave"));
  EXPECT_TRUE(unlocks.CanExplore("Cave"));
  unlocks.UnlockExplore("Cave");
  unlocks.UnlockExplore("Town");  // already a destination: only marked for exploring
  EXPECT_EQ(unlocks.explores, (Names{"Cave", "Town"}));
  EXPECT_EQ(unlocks.maps, (Names{"Fishing", "Town", "Cave"}));
}

TEST_F(MapUnlocksTest, AnAnnouncedDestinationIsNeverQueuedAgain) {
  unlocks.UnlockMap("Town");
  // Takes the name from the waiting list and puts it on the done list.
  unlocks.ClearNewMap("Town");
  EXPECT_FALSE(unlocks.IsNewMap("Town"));
  EXPECT_TRUE(unlocks.IsNewMapDone("Town"));

  // Emptied and refilled (a load of an older record): still no second announcement.
  unlocks.maps.clear();
  unlocks.UnlockMap("Town");
  EXPECT_EQ(unlocks.maps, Names{"Town"});
  EXPECT_TRUE(unlocks.newMaps.empty());

  // Cleared before it was ever unlocked: unlocked later without an announcement.
  unlocks.ClearNewMap("River");
  // Clearing twice leaves a single entry on the done list.
  unlocks.ClearNewMap("River");
  EXPECT_EQ(unlocks.newMapsDone, (Names{"Town", "River"}));
  unlocks.UnlockMap("River");
  EXPECT_TRUE(unlocks.IsMapUnlocked("River"));
  EXPECT_FALSE(unlocks.IsNewMap("River"));
}

TEST_F(MapUnlocksTest, AnEmptyIdChangesNothing) {
  unlocks.UnlockMap("");
  unlocks.UnlockDun("");
  unlocks.UnlockExplore("");
  unlocks.ClearNewMap("");
  // Pointers let one loop look at the real lists without copying them.
  for (const Names* list : {&unlocks.maps, &unlocks.duns, &unlocks.explores, &unlocks.newMaps, &unlocks.newMapsDone})
    EXPECT_TRUE(list->empty());
}

TEST_F(MapUnlocksTest, VisitedRoomsAreKeptPerFloorOnceEachUntilTheFloorIsCleared) {
  unlocks.UnlockDungeonRoom("EvilCave_3", 2, 1);
  unlocks.UnlockDungeonRoom("EvilCave_3", 2, 1);
  unlocks.UnlockDungeonRoom("EvilCave_3", 1, 2);
  unlocks.UnlockDungeonRoom("EvilCave_4", 0, 0);
  // Three calls leave two entries: the repeat is dropped, while (2, 1) and (1, 2) are different
  // rooms.
  ASSERT_EQ(unlocks.miniMapUnlocks.at("EvilCave_3").mapUnlockPoints.size(), 2u);
  EXPECT_TRUE(unlocks.GetDunUnlock("EvilCave_3", 2, 1));
  EXPECT_TRUE(unlocks.GetDunUnlock("EvilCave_3", 1, 2));
  EXPECT_FALSE(unlocks.GetDunUnlock("EvilCave_4", 2, 1));
  // Asking about a floor that was never entered gives false, not an error.
  EXPECT_FALSE(unlocks.GetDunUnlock("EvilCave_5", 0, 0));

  unlocks.ClearDunUnlock("EvilCave_3");
  unlocks.ClearDunUnlock("EvilCave_9");  // nothing to clear
  EXPECT_FALSE(unlocks.GetDunUnlock("EvilCave_3", 2, 1));
  EXPECT_FALSE(unlocks.GetDunUnlock("EvilCave_3", 1, 2));
  // Clearing removes the rooms of the named floor and no others.
  EXPECT_TRUE(unlocks.GetDunUnlock("EvilCave_4", 0, 0));
}

}  // namespace
