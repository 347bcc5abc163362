/*
 * Tests what chests and pick-ups do with their content: hand it to the bag, refuse it when the bag
 * is full, and remember that it was taken. Most cases place an object through the fixture, start
 * it by a button press or by calling Play, let its opening time pass and then compare the bag, the
 * message and the store. The store's key decides whether an object counts as taken, so much of the
 * setup concerns keys. Further cases cover content rolled from a table and chests that unlock
 * after enough kills.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "framework/core/DateTime.h"
#include "framework/core/Tags.h"
#include "rpg/data/RefTo.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/world/events/FieldFixture.h"
#include "world/dungeon/DungeonCell.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/dungeon/RoomSection.h"
#include "world/events/Collectable.h"
#include "world/events/Conditions.h"
#include "world/events/TreasureEventInteraction.h"
#include "world/events/TreasureInteraction.h"
#include "engine/script/SequencePlayer.h"

namespace Orv::Testing {
namespace {

using Rpg::EnemyCountTreasureEventInteraction;
using Rpg::LockedTreasureEventInteraction;
using Rpg::TreasureEventInteraction;

class TreasureTest : public FieldFixture {
 public:
  template <class T = TreasureEventInteraction>
  T& Chest(const std::string& name, const std::string& item, int32_t quantity = 1, Engine::Vector3 at = {5.0f, 0.0f, 0.0f}) {
    // Chests share one default position, so a test that needs several within reach of each other
    // passes its own place.
    auto& chest = Place<T>(name, at, Common::Tags::treasure);
    chest.treasure = std::make_shared<Rpg::InventorySlot>(&ItemAsset(item), quantity);
    return chest;
  }
  // Walks up to the chest, presses the button and lets the lid open.
  void Open(TreasureEventInteraction& chest) {
    // For a chest at x = 5 the leader stops at 3.8, which is 1.2 units short of it.
    WalkTo(chest.transform().position() - Engine::Vector3(1.2f, 0.0f, 0.0f));
    // A failed ASSERT returns from this helper only and the calling test goes on, so later
    // failures in that test may merely follow from this one.
    ASSERT_EQ(finder->closest.Get(), &chest);
    ASSERT_TRUE(PressInteract());
    // Callers look at the bag and the popup right after this, so the wait has to cover the whole
    // opening.
    Seconds(1.0625f);
  }
  void FillEquipmentBag() {
    // With one slot, taken by the sword, another piece of equipment is refused, while a potion
    // still fits because it does not use these slots.
    inventory->equipmentSlotLimit = 1;
    Rpg::InventorySlot sword(&ItemAsset("BronzeSword"));
    inventory->AddInventory(&sword, false);
  }
  int32_t Held(const std::string& item) const { return inventory->GetQuantity(&ItemAsset(item)); }
  // A standing enemy for the floor's troops.
  static Rpg::UnitStats& Enemy(const std::string& name) {
    auto& stats = Engine::GameObject::Create(name).AddComponent<Rpg::UnitStats>();
    stats.alreadyInitialized = true;
    // Hit points above zero make it a living enemy; tests set them to 0 to count it as killed.
    stats.data.hp = 10;
    return stats;
  }
};

TEST_F(TreasureTest, AnOpenedChestHandsItsContentOverOnceAndIsRecordedByItsKey) {
  auto& chest = Chest("Chest", "Potion", 2);
  auto& lid = Engine::GameObject::Create("Lid");
  chest.eventActor = &lid;
  Frames();
  EXPECT_EQ(chest.EventInteractionPrompt(), "Open");

  Open(chest);
  EXPECT_EQ(Held("Potion"), 2);
  EXPECT_EQ(popup->shown, (std::vector<std::string>{"Received Potion x2"}));
  EXPECT_EQ(party->partyStats.chestsOpened, 1);
  EXPECT_TRUE(Store().HasTreasure(chest.GetGuid()));
  // This chest has no parent, so nothing stands between the two underscores; for a generated room
  // the cell and the room's name go there.
  EXPECT_EQ(chest.GetGuid(), chest.gameObject().scene().name() + "__Chest");
  EXPECT_TRUE(GlobalEvent());  // until the popup is confirmed
  popup->Confirm();
  Frames(2);
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(LeaderInEvent());
  // The delay after the run has to be over, or the finder could be refusing for that reason and
  // not because the chest is open.
  Seconds(0.5f);
  EXPECT_FALSE(finder->isInteractable);  // an opened chest is not offered again
  // Play goes past the finder, so here the chest itself has to refuse a second opening.
  chest.Play(leader);
  EXPECT_FALSE(chest.running);

  // A temporary chest records itself in the temporary set; one reset on start refills.
  auto& temp = Chest("Temp", "Potion", 1, {5.0f, 0.0f, 4.0f});
  temp.isTemp = true;
  Frames();
  // Started directly, without walking up, so the wait for the opening is spelled out here instead
  // of coming from the helper.
  temp.Play(leader);
  Seconds(1.0625f);
  popup->Confirm();
  EXPECT_TRUE(Store().HasTempTreasure(temp.GetGuid()));
  EXPECT_FALSE(Store().HasTreasure(temp.GetGuid()));
  Store().AddTreasure("Refill");
  auto& refill = Chest("Refill", "Potion", 1, {5.0f, 0.0f, -4.0f});
  // The key is set by hand to match the one stored above, so the chest starts out as already
  // opened and only the reset can make it available again.
  refill.guid = "Refill";
  refill.resetOnStart = true;
  Frames();
  EXPECT_TRUE(refill.VerifyConditions());
}

TEST_F(TreasureTest, AFullBagRefusesTheContentAndTheChestAndItsKeyStayForAnotherTry) {
  FillEquipmentBag();
  // The sword needs an equipment slot and finds none, whereas the potion that serves as key can
  // still be added.
  auto& locked = Chest<LockedTreasureEventInteraction>("Locked", "IronSword");
  locked.key = Rpg::RefTo(&ItemAsset("Potion"));  // any item will do as a key
  auto& sign = Engine::GameObject::Create("LockedSign");
  locked.lockedText = sign.AddComponent<Engine::Label>();
  Frames(2);
  EXPECT_TRUE(sign.activeSelf());  // no key yet
  EXPECT_FALSE(locked.VerifyConditions());

  Rpg::InventorySlot key(&ItemAsset("Potion"));
  inventory->AddInventory(&key, false);
  Frames();
  EXPECT_FALSE(sign.activeSelf());
  Open(locked);
  EXPECT_EQ(popup->shown, (std::vector<std::string>{"Equipment Inventory is full!"}));
  EXPECT_EQ(Held("Potion"), 1);
  EXPECT_EQ(Held("IronSword"), 0);
  // IsValid is true once the chest's key is recorded, so false means that the refused chest can be
  // tried again.
  EXPECT_FALSE(locked.IsValid());
  EXPECT_EQ(party->partyStats.chestsOpened, 0);
  popup->Confirm();
  Seconds(0.5f);
  EXPECT_FALSE(GlobalEvent());

  inventory->equipmentSlotLimit = 10;
  // The leader still stands at the chest, so a press is enough.
  ASSERT_TRUE(PressInteract());
  Seconds(1.0625f);
  EXPECT_EQ(Held("IronSword"), 1);
  // The key is used up together with the handover: one potion was left after the refusal, none
  // after the success.
  EXPECT_EQ(Held("Potion"), 0);
  EXPECT_TRUE(locked.IsValid());
  // The popup's list still holds the earlier refusal, so only the last entry is compared.
  EXPECT_EQ(popup->shown.back(), "Received Iron Sword x1");
}

TEST_F(TreasureTest, ChestKeysCollideOnHandBuiltLevelsAndNotAcrossGeneratedRooms) {
  // A room as placed by hand, or a generated room (a room section of maze cell x, y).
  auto room = [&](std::optional<std::pair<int32_t, int32_t>> cell) -> Engine::GameObject& {
    // Both kinds of room get the same name, which leaves the cell as the only difference between
    // generated rooms.
    auto& r = Engine::GameObject::Create("Room");
    if (cell)
      r.AddComponent<Rpg::RoomSection>().cell = std::make_shared<Rpg::DungeonCell>(nullptr, cell->first, cell->second);
    return r;
  };
  // All four chests also share name and position, so a difference in their keys can come only from
  // the rooms they are put in.
  auto& handA = Chest("Chest", "Potion");
  auto& handB = Chest("Chest", "Potion");
  handA.transform().SetParent(&room(std::nullopt).transform());
  handB.transform().SetParent(&room(std::nullopt).transform());
  auto& genA = Chest("Chest", "Potion");
  auto& genB = Chest("Chest", "Potion");
  genA.transform().SetParent(&room(std::pair{1, 2}).transform());
  genB.transform().SetParent(&room(std::pair{3, 2}).transform());

  EXPECT_EQ(handA.GetGuid(), handB.GetGuid());  // as placed: one opening opens both
  EXPECT_NE(genA.GetGuid(), genB.GetGuid());
  EXPECT_EQ(genA.GetGuid(), genA.gameObject().scene().name() + "_1_2_Room_Chest");
  // Recording the key through one chest makes the other count as opened too, because both look up
  // the same key.
  handA.RegisterGuid();
  EXPECT_TRUE(handB.IsValid());
}

TEST_F(TreasureTest, ContentIsRolledFromTheTableAtCreationAndAnEmptyTableKeepsThePlacedOne) {
  auto& placed = Engine::GameObject::Create("Rolled");
  // Kept inactive until the table is set, since the roll happens on activation.
  placed.SetActive(false);
  auto& chest = placed.AddComponent<TreasureEventInteraction>();
  chest.treasureData = Rpg::RefTo(&Asset<Rpg::LootTableData>("SlimeDrops"));
  {
    // The scripted random must exist while the object is activated; its single roll of 20 picks
    // the potion from this table.
    ScriptedRandom random({20.0});
    placed.SetActive(true);
  }
  ASSERT_TRUE(chest.treasure && chest.treasure->item);
  EXPECT_EQ(chest.treasure->item.Get(), &ItemAsset("Potion"));

  auto& empty = Chest("Empty", "OldCrown");
  empty.treasureData = Rpg::RefTo(&Asset<Rpg::LootTableData>("ReforgeEmpty"));
  Engine::Log::Capture capture;
  // This chest was already active when it got its table, so the roll is asked for by hand; without
  // entries it returns the placed slot itself and logs an error.
  auto rolled = empty.GetTreasure();
  EXPECT_EQ(rolled, empty.treasure);
  EXPECT_EQ(rolled->item.Get(), &ItemAsset("OldCrown"));
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "has no entries"));
}

TEST_F(TreasureTest, TheKillsNeededAreAShareOfTheFloorAndAtLeastOne) {
  struct Case {
    float percent;
    int32_t authored, enemies, needed;
  };
  // Half of 5 is 2.5 and gives 2; half of 1 is 0.5 and is raised to 1. 250% of 3 would be 7.5 and
  // is held to the 3 present. An authored 3 wins over half of 10, an authored 4 is held to 2
  // enemies, and a floor without enemies needs 0.
  const Case cases[] = {{50, 0, 5, 2}, {50, 0, 1, 1}, {0, 0, 4, 1}, {100, 0, 3, 3}, {250, 0, 3, 3},
                        {50, 3, 10, 3}, {50, 4, 2, 2}, {50, 0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(EnemyCountTreasureEventInteraction::KillsNeeded(c.percent, c.authored, c.enemies), c.needed)
        << c.percent << "% of " << c.enemies << ", authored " << c.authored;
}

TEST_F(TreasureTest, AKillCountChestCountsDownTheFloorsEnemiesAndOpensAtZero) {
  auto& root = Engine::GameObject::Create("Root");
  root.SetTag(Common::Tags::rootLevel);
  // The chest is never handed the troops, so it has to find them on the level by itself.
  auto& troops = root.AddComponent<Rpg::DungeonTroops>();
  auto& chest = Chest<EnemyCountTreasureEventInteraction>("Kills", "Potion");
  auto& display = Engine::GameObject::Create("Counter");
  chest.killsDisplay = &display;
  chest.killsText = display.AddComponent<Engine::Label>();
  // The list of enemies is still empty. The chest must keep waiting and not settle on a count of
  // 0, which would open it.
  Frames(3);
  EXPECT_FALSE(display.activeSelf());  // the troops are not out yet

  std::vector<Rpg::UnitStats*> enemies;
  for (int i = 0; i < 5; ++i) {
    enemies.push_back(&Enemy("Slime" + std::to_string(i)));
    troops.enemies.emplace_back(&enemies.back()->gameObject());
  }
  Frames(2);
  // Half of the five enemies, brought down to 2, is fixed once they are listed.
  EXPECT_EQ(chest.killsNeeded, 2);
  EXPECT_TRUE(display.activeSelf());
  EXPECT_EQ(chest.killsText->text, "2");
  enemies[0]->data.hp = 0;
  Frames();
  EXPECT_EQ(chest.killsText->text, "1");
  EXPECT_FALSE(chest.VerifyConditions());
  // The count goes from 1 to 0 although this enemy never reached 0 hit points; its pointer in the
  // local list must not be used from here on.
  Engine::Destroy(&enemies[3]->gameObject());  // a defeated enemy whose object is gone
  Frames(2);
  EXPECT_FALSE(display.activeSelf());
  EXPECT_TRUE(chest.VerifyConditions());
  Open(chest);
  EXPECT_EQ(Held("Potion"), 1);
}

TEST_F(TreasureTest, AnAuthoredKillCountOrALoneEnemyStillSetsTheCounterUp) {
  auto& root = Engine::GameObject::Create("Root");
  root.SetTag(Common::Tags::rootLevel);
  auto& troops = root.AddComponent<Rpg::DungeonTroops>();
  std::vector<Rpg::UnitStats*> enemies;
  for (int i = 0; i < 3; ++i) enemies.push_back(&Enemy("Bat" + std::to_string(i)));
  // Three on the floor with one kill authored; then a floor of one at the default share.
  for (const int32_t authored : {1, 0}) {
    // The same three enemies serve both rounds. With 1 authored that number stands; with 0 a floor
    // of one gives half an enemy, raised to 1. Both counters therefore start at 1.
    troops.enemies.clear();
    for (size_t i = 0; i < (authored ? 3u : 1u); ++i) {
      // The first enemy ended the previous round at 0 hit points and has to be alive again.
      enemies[i]->data.hp = 10;
      troops.enemies.emplace_back(&enemies[i]->gameObject());
    }
    auto& chest = Chest<EnemyCountTreasureEventInteraction>("Kills" + std::to_string(authored), "Potion");
    chest.killsNeeded = authored;
    auto& display = Engine::GameObject::Create("Counter");
    chest.killsDisplay = &display;
    chest.killsText = display.AddComponent<Engine::Label>();
    Frames(2);
    EXPECT_TRUE(display.activeSelf()) << authored;
    EXPECT_EQ(chest.killsText->text, "1") << authored;
    EXPECT_FALSE(chest.VerifyConditions()) << authored;
    enemies[0]->data.hp = 0;
    Frames();
    EXPECT_FALSE(display.activeSelf()) << authored;
    EXPECT_TRUE(chest.VerifyConditions()) << authored;
    Engine::Destroy(&chest.gameObject());
  }
}

TEST_F(TreasureTest, AKillCountChestOnALevelWithoutTroopsLooksOnceAndStaysShut) {
  auto& chest = Chest<EnemyCountTreasureEventInteraction>("Kills", "Potion");
  Engine::Log::Capture capture;
  Frames(5);
  // One warning in five frames shows that the failed search is not repeated every frame.
  EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1);
  EXPECT_FALSE(chest.VerifyConditions());
}

TEST_F(TreasureTest, APickupVanishesWhenTakenAndIsBackAfterItsRespawnTime) {
  auto& clock = world.System<Common::LocalClock>();
  // The clock is set by hand so that the respawn is measured from exactly 10:00 and not from the
  // machine's time.
  clock.Set(Common::DateTime::FromLocal(2026, 12, 26, 10, 0));
  auto pickup = [&](const std::string& item, int32_t quantity) -> Rpg::Collectable& {
    auto& p = Place<Rpg::Collectable>("Herb", {5.0f, 0.0f, 0.0f}, Common::Tags::treasure);
    // The pick-ups share one key, so a new one reads the time at which the first was taken.
    p.guid = "herb-1";
    p.treasure = std::make_shared<Rpg::InventorySlot>(&ItemAsset(item), quantity);
    return p;
  };
  auto& herb = pickup("Potion", 3);
  WalkTo({3.8f, 0.0f, 0.0f});
  ASSERT_TRUE(PressInteract());
  Frames();
  EXPECT_FALSE(herb.gameObject().activeSelf());
  EXPECT_EQ(box->messages, (std::vector<std::string>{"Received Potion x3"}));
  EXPECT_EQ(Held("Potion"), 3);
  DismissLine();
  Frames();
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(LeaderInEvent());

  // Later visits build the pick-up again: hidden before 11:00, shown from 11:00 on.
  clock.Set(Common::DateTime::FromLocal(2026, 12, 26, 10, 59, 59));
  // 10:59:59 is one second short of an hour after the taking, so this one hides itself on start.
  auto& early = pickup("Potion", 1);
  Frames();
  EXPECT_FALSE(early.gameObject().activeSelf());
  // Exactly one hour is enough: the limit itself counts as respawned.
  clock.Set(Common::DateTime::FromLocal(2026, 12, 26, 11, 0));
  auto& back = pickup("Potion", 1);
  Frames();
  EXPECT_TRUE(back.gameObject().activeSelf());
  // A single item is named without a number, unlike the chest's popup, which writes x1.
  EXPECT_EQ(Rpg::Collectable::ReceivedText(*back.treasure), "Received Potion");
}

TEST_F(TreasureTest, APickupTheBagRefusesStaysOnTheGroundUnstamped) {
  FillEquipmentBag();
  auto& ring = Place<Rpg::Collectable>("Ring", {5.0f, 0.0f, 0.0f}, Common::Tags::treasure);
  ring.guid = "ring-1";
  ring.treasure = std::make_shared<Rpg::InventorySlot>(&ItemAsset("SilverRing"));
  Frames();
  ring.Play(leader);
  EXPECT_TRUE(ring.gameObject().activeSelf());
  EXPECT_EQ(box->messages, (std::vector<std::string>{"Equipment Inventory is full!"}));
  // The minimum value stands for a key that was never stamped, so the ring has no respawn time to
  // wait for.
  EXPECT_EQ(Store().GetCollectableTime("ring-1"), Common::DateTime::MinValue());
  DismissLine();
  Frames();
  // The run may still be in its closing delay, so running alone is no failure; it just must not
  // hold the global event as well.
  EXPECT_FALSE(ring.running && GlobalEvent());
  EXPECT_FALSE(LeaderInEvent());
}

TEST_F(TreasureTest, TheOlderChestRecordsItselfOnlyForAContentTheBagTook) {
  Engine::SequenceAsset opening;
  opening.duration = 1.0f;
  // There are two tracks so that the test can tell whether the leader's animator is bound to the
  // right one by name.
  opening.tracks = {{"Lid", "AnimationTrack"}, {Rpg::TreasureInteraction::kAnimationTrack, "AnimationTrack"}};
  auto& object = Engine::GameObject::Create("OldChest");
  // This chest takes the key it is recorded under from the condition beside it.
  object.AddComponent<Rpg::GuidCondition>().guid = "old-chest";
  auto& player = object.AddComponent<Engine::SequencePlayer>();
  player.sequence = &opening;
  auto& chest = object.AddComponent<Rpg::TreasureInteraction>();
  chest.inventorySlot = std::make_shared<Rpg::InventorySlot>(&ItemAsset("SilverRing"));
  auto& starter = Place<TreasureEventInteraction>("Starter", {9.0f, 0.0f, 0.0f});
  // The chest reaches the leader, and through it the animator to bind, by way of the interaction
  // passed to CollectLoot.
  starter.eventStarter = leader;
  auto& animator = leader->AddComponent<Engine::Animator>();

  FillEquipmentBag();
  // The bag is asked first: on a refusal neither the record nor the opening sequence may follow.
  chest.CollectLoot(&starter);
  EXPECT_FALSE(Store().ContainsGuid("old-chest"));
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(box->messages, (std::vector<std::string>{"Equipment Inventory is full!"}));
  DismissLine();

  inventory->equipmentSlotLimit = 10;
  chest.CollectLoot(&starter);
  EXPECT_TRUE(Store().ContainsGuid("old-chest"));
  EXPECT_EQ(Held("SilverRing"), 1);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.GetBinding(Rpg::TreasureInteraction::kAnimationTrack), &animator);
  // This older text puts the bare number after the name, without the x that the other messages
  // use.
  EXPECT_EQ(box->messages, (std::vector<std::string>{"Received Silver Ring 1"}));
}

}  // namespace
}  // namespace Orv::Testing
