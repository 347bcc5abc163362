/*
 * Tests what happens when a hero puts on, swaps or takes off equipment: the stat layer, taught
 * abilities, attacks, weapon model and party inventory must agree afterwards. The fixture gives a
 * hero the needed components and a hand to hold the model. Tests usually fill initialEquip, call
 * InitData to get a working record, and then call Equip with a slot from the bag, or null to take
 * a piece off. Old models are destroyed during the next world step, so tests that check for their
 * end step first.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/IWeaponAnimator.h"
#include "rpg/units/CharacterAnimationEventHandler.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/rpg/PartyFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::PartyFixture;

namespace {

// Stands in for the battle's weapon animator on a weapon model.
class FakeWeaponAnimator : public Component, public IWeaponAnimator {
 public:
  // The handler given last, or null once it has been cleared.
  CharacterAnimationEventHandler* anim = nullptr;
  // Counts clears, so a test can tell a cleared animator from one that never had a handler.
  int cleared = 0;
  void SetAnim(CharacterAnimationEventHandler* handler) override { anim = handler; }
  void ClearAnim() override {
    anim = nullptr;
    ++cleared;
  }
};

class UnitEquipmentTest : public PartyFixture {
 protected:
  UnitEquipmentTest() {
    for (const char* model : {"BronzeSwordModel", "IronSwordModel"})
      world.RegisterPrefab(model, [](GameObject& go) {
        // The prefab starts turned by 90 degrees, so an identity rotation after mounting proves
        // that the turn was reset.
        go.transform().SetLocalEulerAngles({0, 90, 0});
        go.AddComponent<FakeWeaponAnimator>();
      });
    hero = &AddHero("Ayla");
    relay = &hero->AddComponent<CharacterAnimationEventHandler>();
    abilities = &hero->AddComponent<UnitAbilities>();
    // The hero's own attack. Potion is an item that no weapon in these tests gives as its attack,
    // so a fallback to the record is easy to recognise.
    abilities->data.defaultAttack = AbilitySlot(&ItemAsset("Potion"), 1);
    stats = hero->GetComponent<UnitStats>();
    auto& hand = GameObject::Create("Hand");
    hand.transform().SetParent(&hero->transform());
    equipment = &hero->AddComponent<UnitEquipment>();
    // Weapon models are expected to be parented to this transform.
    equipment->mainWeaponTransform = &hand.transform();
  }
  InventorySlotPtr Piece(const std::string& item, std::initializer_list<std::pair<const char*, int32_t>> enchantments = {}) {
    auto slot = std::make_shared<InventorySlot>(&ItemAsset(item));
    for (const auto& [name, level] : enchantments) slot->enchantments.push_back({RefTo(&Asset<Enchantment>(name)), level});
    return slot;
  }
  // Adds a piece to the party inventory and gives back the inventory's own slot.
  InventorySlot* Stock(const InventorySlotPtr& piece) {
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(inventory->AddInventory(piece, false));
    // Equip frees a place in the bag only for a slot that the inventory itself holds, so tests
    // need this pointer and not that of an equal piece.
    return inventory->equipments.back().get();
  }
  // Reads the list held by the equipment component; Listed reads the merged list from
  // UnitAbilities instead.
  std::vector<std::string> Taught() const {
    std::vector<std::string> out;
    for (const auto& s : equipment->appendAbilitySlots) out.push_back(s.item->id());
    return out;
  }
  GameObject* Model() const { return equipment->mainWeaponObject.Get(); }

  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (const auto& s : abilities->GetAbilitySlots()) out.push_back(s.item->id());
    return out;
  }

  GameObject* hero = nullptr;
  CharacterAnimationEventHandler* relay = nullptr;
  UnitAbilities* abilities = nullptr;
  UnitStats* stats = nullptr;
  UnitEquipment* equipment = nullptr;
};

TEST_F(UnitEquipmentTest, WornPiecesMakeTheLayerTheTaughtAbilitiesTheAttackAndTheModel) {
  equipment->initialEquip.mainWeapon = Piece("BronzeSword", {{"Might", 2}, {"Vigor", 1}});
  equipment->initialEquip.accessory2 = Piece("GuardRing", {{"Might", 1}});
  equipment->InitData();
  // Both worn pieces add to one layer: 5 + 4 gives 9 atk.
  EXPECT_EQ(stats->equipmentStatChange.Get(StatSlotId::atk), 5.0f + 4.0f);  // Might 2 and Might 1
  EXPECT_EQ(stats->equipmentStatChange.Get(StatSlotId::maxHp), 10.0f);
  // The abilities follow the slots, the main weapon before the accessories.
  EXPECT_EQ(Taught(), (std::vector<std::string>{"Slash", "Focus"}));
  ASSERT_TRUE(equipment->GetDefaultAttack());
  EXPECT_EQ(equipment->GetDefaultAttack()->item.Get(), &ItemAsset("Slash"));
  EXPECT_FALSE(equipment->GetOffAttack());
  ASSERT_TRUE(Model());
  EXPECT_EQ(Model()->transform().parent(), equipment->mainWeaponTransform.Get());
  EXPECT_EQ(Model()->transform().localRotation(), Math::Identity());
  EXPECT_FALSE(equipment->HasMainWeaponEmptySlot());
  // Only accessory2 is taken, and one free accessory place is enough for a true answer.
  EXPECT_TRUE(equipment->HasAccessoryEmptySlots());

  // Recalculating does not add the pieces twice.
  equipment->CalculateEquip();
  // The layer is rebuilt and not added to: atk stays 9 instead of growing to 18.
  EXPECT_EQ(stats->equipmentStatChange.Get(StatSlotId::atk), 9.0f);
  EXPECT_EQ(Taught().size(), 2u);
}

TEST_F(UnitEquipmentTest, TheStartingEquipmentIsNeverChangedByEquipping) {
  equipment->initialEquip.accessory1 = Piece("SilverRing");
  equipment->InitData();
  InventorySlot* ring = Stock(Piece("GuardRing"));
  // Equip works on the slot held by data. If InitData had shared that slot with initialEquip, the
  // starting SilverRing would be overwritten as well.
  ASSERT_TRUE(equipment->Equip(ring, *equipment->data.accessory1));
  EXPECT_EQ(equipment->data.accessory1->item.Get(), &ItemAsset("GuardRing"));
  EXPECT_EQ(equipment->initialEquip.accessory1->item.Get(), &ItemAsset("SilverRing"));
  equipment->InitData();
  EXPECT_EQ(equipment->data.accessory1->item.Get(), &ItemAsset("SilverRing"));
  // Compares the pointers, not the pieces: the record has a slot object of its own even though
  // both name SilverRing.
  EXPECT_NE(equipment->data.accessory1, equipment->initialEquip.accessory1);
}

TEST_F(UnitEquipmentTest, ReplacingASwordSwapsPiecesAttackAndModel) {
  equipment->initialEquip.mainWeapon = Piece("BronzeSword", {{"Might", 3}});
  equipment->InitData();
  // The handle watches the old model without keeping it alive, and turns false once the object is
  // destroyed.
  Handle<GameObject> bronzeModel(Model());
  InventorySlot* iron = Stock(Piece("IronSword", {{"Swiftness", 1}}));
  std::vector<std::string> events;
  auto added = inventory->OnItemAdded.Add([&](const Item* item, int32_t) { events.push_back("+" + item->id()); });
  auto removed = inventory->OnItemRemoved.Add([&](const Item* item, int32_t) { events.push_back("-" + item->id()); });

  ASSERT_TRUE(equipment->Equip(iron, *equipment->data.mainWeapon));
  // The new sword leaves the bag before the old one enters it; the swap in a full bag relies on
  // this order.
  EXPECT_EQ(events, (std::vector<std::string>{"-IronSword", "+BronzeSword"}));
  ASSERT_EQ(inventory->equipments.size(), 1u);
  EXPECT_EQ(inventory->equipments[0]->item.Get(), &ItemAsset("BronzeSword"));
  EXPECT_EQ(inventory->equipments[0]->enchantments.size(), 1u);  // the piece came back whole
  EXPECT_EQ(equipment->data.mainWeapon->item.Get(), &ItemAsset("IronSword"));
  EXPECT_EQ(equipment->GetDefaultAttack()->level, 2);
  // Might 3 went away with the bronze sword, so atk falls to 0, and Swiftness 1 brings 1 spd.
  EXPECT_EQ(stats->equipmentStatChange.Get(StatSlotId::atk), 0.0f);
  EXPECT_EQ(stats->equipmentStatChange.Get(StatSlotId::spd), 1.0f);
  ASSERT_TRUE(Model());
  // The new model is in place at once, while the old one is only gone after the step below.
  EXPECT_NE(Model(), bronzeModel.Get());
  world.Step(1.0f / 64.0f);
  EXPECT_FALSE(bronzeModel);
}

TEST_F(UnitEquipmentTest, AFullBagStillSwapsAndRefusesATakeOffWithoutLosingAPiece) {
  equipment->initialEquip.mainWeapon = Piece("BronzeSword");
  equipment->initialEquip.accessory1 = Piece("GuardRing");
  equipment->InitData();
  // The three pieces stocked below fill the bag exactly.
  inventory->equipmentSlotLimit = 3;
  InventorySlot* iron = Stock(Piece("IronSword"));
  Stock(Piece("SilverRing"));
  Stock(Piece("SilverRing"));

  // The new piece leaves first, so the worn one finds its room.
  ASSERT_TRUE(equipment->Equip(iron, *equipment->data.mainWeapon));
  // One piece out and one in: 3 - 1 + 1 = 3.
  EXPECT_EQ(inventory->GetEquipmentSlotCount(), 3);
  EXPECT_EQ(inventory->GetItems(&ItemAsset("BronzeSword")).size(), 1u);
  EXPECT_EQ(equipment->data.mainWeapon->item.Get(), &ItemAsset("IronSword"));

  // Taking off into a full bag changes nothing.
  Log::Capture log;
  // A null piece means taking off, which needs a free place for the worn ring.
  EXPECT_FALSE(equipment->Equip(nullptr, *equipment->data.accessory1));
  EXPECT_TRUE(log.Contains("Inventory is full!"));
  EXPECT_EQ(equipment->data.accessory1->item.Get(), &ItemAsset("GuardRing"));
  // Only the ring's ability is left, since the bronze sword that taught Slash has been swapped
  // out.
  EXPECT_EQ(Taught(), (std::vector<std::string>{"Focus"}));
  EXPECT_EQ(inventory->GetEquipmentSlotCount(), 3);

  // A swap with a piece from outside the bag cannot free a place either.
  InventorySlot outside(&ItemAsset("SilverRing"));
  EXPECT_FALSE(equipment->Equip(&outside, *equipment->data.accessory1));
  EXPECT_EQ(equipment->data.accessory1->item.Get(), &ItemAsset("GuardRing"));
}

TEST_F(UnitEquipmentTest, TakingOffAnAccessoryRemovesItsAbilityAndStats) {
  equipment->initialEquip.accessory3 = Piece("GuardRing", {{"Vigor", 2}});
  equipment->InitData();
  ASSERT_EQ(Taught(), (std::vector<std::string>{"Focus"}));
  ASSERT_TRUE(equipment->Equip(nullptr, *equipment->data.accessory3));
  EXPECT_TRUE(Taught().empty());
  EXPECT_EQ(stats->equipmentStatChange.Get(StatSlotId::maxHp), 0.0f);
  // The slot object remains in the record and only loses its item, so it can still be
  // dereferenced.
  EXPECT_FALSE(equipment->data.accessory3->HasItem());
  ASSERT_EQ(inventory->equipments.size(), 1u);
  // The ring returns to the bag with its Vigor enchantment.
  EXPECT_EQ(inventory->equipments[0]->enchantments.size(), 1u);
}

TEST_F(UnitEquipmentTest, AnEmptyMainWeaponGivesNoAttackAndNoModel) {
  equipment->initialEquip.mainWeapon = Piece("BronzeSword");
  equipment->InitData();
  ASSERT_TRUE(Model());
  Handle<GameObject> model(Model());
  ASSERT_TRUE(equipment->Equip(nullptr, *equipment->data.mainWeapon));
  EXPECT_TRUE(equipment->HasMainWeaponEmptySlot());
  EXPECT_FALSE(equipment->GetDefaultAttack());
  // The reference to the model is dropped right away; the object itself lasts until the step.
  EXPECT_FALSE(Model());
  world.Step(1.0f / 64.0f);
  EXPECT_FALSE(model);
}

TEST_F(UnitEquipmentTest, TheUnitsAbilitiesFollowWhatIsWorn) {
  equipment->initialEquip.mainWeapon = Piece("BronzeSword");
  equipment->initialEquip.accessory1 = Piece("GuardRing");
  equipment->InitData();
  // The hero's own record has no ability slots, so whatever is listed here comes from worn pieces.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Slash", "Focus"}));
  EXPECT_EQ(abilities->GetDefaultAttack().item.Get(), &ItemAsset("Slash"));
  ASSERT_TRUE(equipment->Equip(nullptr, *equipment->data.accessory1));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Slash"}));
  ASSERT_TRUE(equipment->Equip(nullptr, *equipment->data.mainWeapon));
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(abilities->GetDefaultAttack().item.Get(), &ItemAsset("Potion"));  // the unit's own again
}

TEST_F(UnitEquipmentTest, TheWeaponModelFollowsTheWieldersAnimationEvents) {
  equipment->initialEquip.mainWeapon = Piece("BronzeSword");
  equipment->InitData();
  auto* first = Model()->GetComponent<FakeWeaponAnimator>();
  EXPECT_EQ(first->anim, relay);
  InventorySlot* iron = Stock(Piece("IronSword"));
  ASSERT_TRUE(equipment->Equip(iron, *equipment->data.mainWeapon));
  // Read before any step, while the replaced model still exists; after one, this pointer would
  // dangle.
  EXPECT_EQ(first->cleared, 1);
  EXPECT_EQ(Model()->GetComponent<FakeWeaponAnimator>()->anim, relay);
}

TEST_F(UnitEquipmentTest, TheModelShowsInBattleOrWhenAsked) {
  equipment->initialEquip.mainWeapon = Piece("BronzeSword");
  equipment->InitData();
  auto* state = hero->GetComponent<UnitState>();
  // Visibility is brought up to date during a step, so one is needed after each change of state.
  world.Step(1.0f / 64.0f);
  EXPECT_FALSE(Model()->activeSelf());
  state->SetInBattle(true);
  world.Step(1.0f / 64.0f);
  EXPECT_TRUE(Model()->activeSelf());
  // Leaving battle first makes showWeapons the only reason for the model to be visible.
  state->SetInBattle(false);
  equipment->showWeapons = true;
  world.Step(1.0f / 64.0f);
  EXPECT_TRUE(Model()->activeSelf());
}

TEST_F(UnitEquipmentTest, CountsOfWornAndOwnedPieces) {
  equipment->initialEquip.accessory1 = Piece("SilverRing");
  equipment->initialEquip.accessory4 = Piece("SilverRing");
  equipment->InitData();
  // The temporary slot only says which item to count; the two worn rings are separate slots that
  // match by item.
  EXPECT_EQ(equipment->ItemEquippedCount(InventorySlot(&ItemAsset("SilverRing"))), 2);
  EXPECT_EQ(equipment->ItemEquippedCount(InventorySlot(&ItemAsset("GuardRing"))), 0);

  // The party counts the inventory's first stack and what every hero wears, reserve included.
  auto& reserve = AddHero("Bram");
  // AddHero put Bram at the end of the active party; he is moved to the reserve by hand.
  party->activeParty.pop_back();
  party->inactiveParty.emplace_back(&reserve);
  auto& reserveEquipment = reserve.AddComponent<UnitEquipment>();
  reserveEquipment.initialEquip.accessory1 = Piece("SilverRing");
  reserveEquipment.InitData();
  Stock(Piece("SilverRing"));
  // One ring in the bag, two on Ayla and one on Bram make 4.
  EXPECT_EQ(party->GetQuantityOrEquipped(InventorySlot(&ItemAsset("SilverRing"))), 1 + 2 + 1);
}

TEST_F(UnitEquipmentTest, ALoadedRecordWithAbsentSlotsIsFilledWithEmptyOnes) {
  // The id is in lower case and still has to find BronzeSword. offWeapon is explicitly null, and
  // the accessories are left out altogether.
  const Json j = Json::parse(R"({"mainWeapon": {"item": "bronzesword", "level": 3}, "offWeapon": null})");
  std::vector<std::string> errors;
  RpgDatabase::SaveRefs refs;
  JsonReader reader(j, "", errors, &refs);
  reader.Decode(j, equipment->data, "");
  ASSERT_TRUE(errors.empty());
  // Loading leaves the null as it is; CalculateEquip below puts an empty slot there, so later code
  // can read it without a null check.
  EXPECT_FALSE(equipment->data.offWeapon);
  equipment->CalculateEquip();
  ASSERT_TRUE(equipment->data.offWeapon);
  EXPECT_FALSE(equipment->data.offWeapon->HasItem());
  // Filling the gaps leaves the loaded sword and its level alone.
  EXPECT_EQ(equipment->data.mainWeapon->level, 3);
  ASSERT_TRUE(equipment->GetDefaultAttack());
  EXPECT_EQ(equipment->GetDefaultAttack()->item.Get(), &ItemAsset("Slash"));
}

TEST_F(UnitEquipmentTest, WithoutAPartyInventoryNothingIsEquipped) {
  equipment->initialEquip.accessory1 = Piece("SilverRing");
  equipment->InitData();
  // Cuts the way to the party's inventory, so the swap has nowhere to put the worn ring. Equip
  // must refuse before it changes the slot.
  controller->playerParty = nullptr;
  InventorySlot ring(&ItemAsset("GuardRing"));
  Log::Capture log;
  EXPECT_FALSE(equipment->Equip(&ring, *equipment->data.accessory1));
  EXPECT_EQ(equipment->data.accessory1->item.Get(), &ItemAsset("SilverRing"));
}

}  // namespace
