/*
 * Tests an item as an ordered list of typed attributes: finding one by kind, loading and writing
 * them, and what some kinds compute for stats and costs. Kinds are registered under a name, and
 * the "type" field of a JSON entry selects one of them. Typed lookup then takes the first
 * attribute in list order that is of the requested kind or derived from it. Small test kinds stand
 * in for abilities defined outside the item code.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/FishItemAttribute.h"
#include "rpg/items/Item.h"
#include "rpg/items/PassiveItemAttribute.h"
#include "rpg/items/ShopItemAttribute.h"
#include "rpg/items/UnidentifiedItemAttribute.h"
#include "rpg/items/UseCostItemAttribute.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::RpgFixture;

namespace {

// Two ability kinds and a kind derived from another, as later libraries add them.
class TestAbility : public AbilityItemAttribute {
 public:
  bool Usable(UnitStats*, const std::vector<UnitStats*>&) const override { return true; }
  template <class V>
  void Fields(V& v) {
    // The base fields are visited first; without this call an ability's inherited fields would be
    // skipped.
    AbilityItemAttribute::Fields(v);
    v("power", power);
  }
  ORV_ASSET_FIELDS()
  float power = 0.0f;
};
// Inherits the power field from another ability kind and changes only the name it reports.
class TestProjectile : public TestAbility {
 public:
  std::string GetItemAttributeName() const override { return "Projectile"; }
};
// Overrides nothing and is not registered, so it can be added in code and reports the default name
// "Attribute".
class TestSteal : public TestAbility {};

class ItemTest : public RpgFixture {
 protected:
  // A new fixture is built for each test, so the same names are registered again and again and
  // RegisterKind has to accept that.
  ItemTest() {
    ItemAttribute::RegisterKind<TestAbility>("TestAbility");
    ItemAttribute::RegisterKind<TestProjectile>("TestProjectile");
  }
};

TEST_F(ItemTest, TypedLookupFindsTheFirstOfAKindOrOfADerivedKind) {
  Item item;
  auto& equipment = item.AddAttribute(std::make_shared<EquipmentItemAttribute>());
  auto& projectile = item.AddAttribute(std::make_shared<TestProjectile>());
  auto& steal = item.AddAttribute(std::make_shared<TestSteal>());
  EXPECT_EQ(item.GetAbility(), &projectile);  // the earlier ability kind wins
  EXPECT_EQ(item.GetAttribute<TestSteal>(), &steal);
  EXPECT_EQ(item.GetEquipment(), &equipment);
  // Every attribute matches the base type, so this returns the first entry, whatever its kind.
  EXPECT_EQ(item.GetAttribute<ItemAttribute>(), &equipment);
  EXPECT_EQ(item.GetShop(), nullptr);
  EXPECT_EQ(item.GetUnidentified(), nullptr);
  // Both the projectile and the steal derive from the ability kind, so both are counted.
  EXPECT_EQ(item.GetAttributes<AbilityItemAttribute>().size(), 2u);
  EXPECT_EQ(item.GetAttributes<FishItemAttribute>().size(), 0u);
  EXPECT_EQ(projectile.GetItemAttributeName(), "Projectile");
  EXPECT_EQ(steal.GetItemAttributeName(), "Attribute");
  EXPECT_EQ(steal.GetDescription(), "");
}

TEST_F(ItemTest, EachKindNamesItself) {
  const std::pair<std::shared_ptr<ItemAttribute>, const char*> cases[] = {
      {std::make_shared<EquipmentItemAttribute>(), "Equipment"},
      {std::make_shared<FishItemAttribute>(), "Fish"},
      {std::make_shared<PassiveItemAttribute>(), "Passive Status"},
      {std::make_shared<UseCostItemAttribute>(), "Use Cost"},
      {std::make_shared<ShopItemAttribute>(), "Shop"},
      {std::make_shared<UnidentifiedItemAttribute>(), "Unidentified"},
  };
  for (const auto& [attribute, name] : cases) {
    EXPECT_EQ(attribute->GetItemAttributeName(), name);
    EXPECT_EQ(attribute->GetDescription(), "");
  }
}

TEST_F(ItemTest, StackingAndConsumingFollowTheType) {
  struct Case {
    ItemType type;
    bool stackable, consumable;
  };
  // A type can stack without being consumable, as components, misc items and currency do, but no
  // type here is consumable without stacking.
  const Case cases[] = {{ItemType::Consumable, true, true}, {ItemType::Bombs, true, true},
                        {ItemType::Ability, false, false},   {ItemType::Component, true, false},
                        {ItemType::Equipment, false, false}, {ItemType::Misc, true, false},
                        {ItemType::Talent, false, false},    {ItemType::Currency, true, false}};
  for (const Case& k : cases) {
    Item item;
    item.itemType = k.type;
    EXPECT_EQ(item.IsStackable(), k.stackable) << static_cast<int>(k.type);
    EXPECT_EQ(item.IsConsumableOrBombs(), k.consumable) << static_cast<int>(k.type);
  }
}

TEST_F(ItemTest, AttributesLoadByTheirTypeFieldWithReferencesBound) {
  const Item& sword = ItemAsset("BronzeSword");
  EXPECT_EQ(sword.id(), "BronzeSword");
  ASSERT_EQ(sword.attributes.size(), 2u);
  const EquipmentItemAttribute* eq = sword.GetEquipment();
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(eq->equipmentType, EquipmentType::Sword);
  EXPECT_EQ(eq->maxLevel, 5);
  // Comparing addresses shows that the name in the data was bound to the loaded asset itself.
  EXPECT_EQ(eq->baseAbility.item.Get(), &ItemAsset("Slash"));
  // Unlike an index, at() throws on an empty list, so missing data fails the test instead of
  // reading out of bounds.
  EXPECT_EQ(eq->enchantments.at(0).Get(), &Asset<Enchantment>("Might"));
  EXPECT_EQ(eq->enchantmentTable.Get(), &Asset<EnchantmentTable>("SwordTable"));
  EXPECT_EQ(eq->abilitiesLearned.at(0).Get(), &ItemAsset("Slash"));
  EXPECT_NE(sword.GetShop(), nullptr);
  EXPECT_TRUE(ItemAsset("OldCrown").GetEquipment()->isUnique);
  EXPECT_EQ(ItemAsset("SilverRing").GetEquipment()->equipmentType, EquipmentType::Accessory);

  // Written back in the same shape, kind first.
  const Json j = sword.Write();
  EXPECT_EQ(j["attributes"][0].begin().key(), "type");
  EXPECT_EQ(j["attributes"][0]["type"], "EquipmentItemAttribute");
  // A reference is written as the asset's name, the same form it was loaded from.
  EXPECT_EQ(j["attributes"][0]["enchantmentTable"], "SwordTable");
  EXPECT_EQ(j["attributes"][1]["type"], "ShopItemAttribute");
}

TEST_F(ItemTest, AnUnknownOrMissingKindIsReportedAndLeftOut) {
  AssetDatabase db;
  Log::Capture log;
  // Entries 1, 2 and 3 are dropped, each with an error. Entry 4 has a known kind and one bad
  // field, so it is kept and only the field is reported: two attributes and four errors.
  db.LoadText(R"({"type": "Item", "attributes": [
      {"type": "TestAbility", "power": 3},
      {"type": "NoSuchAttribute"},
      {"power": 1},
      7,
      {"type": "TestProjectile", "power": "high"}
    ]})",
              "Odd.json");
  // The text contains no name; the asset is found under its file name without the extension.
  const Item* item = db.Get<Item>("Odd");
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->attributes.size(), 2u);  // no empty entries
  EXPECT_EQ(item->GetAttribute<TestAbility>()->power, 3.0f);
  EXPECT_NE(item->GetAttribute<TestProjectile>(), nullptr);
  ASSERT_EQ(db.Errors().size(), 4u);
  // The index in a message is the position in the JSON and not in the loaded list, so it still
  // points to the right entry after others were dropped.
  EXPECT_NE(db.Errors()[0].find("attributes[1].type': unknown kind 'NoSuchAttribute'"), std::string::npos);
  EXPECT_NE(db.Errors()[1].find("attributes[2].type' is missing"), std::string::npos);
  EXPECT_NE(db.Errors()[2].find("attributes[3]': expected an object"), std::string::npos);
  EXPECT_NE(db.Errors()[3].find("attributes[4].power': expected a number"), std::string::npos);
}

TEST_F(ItemTest, ItemCommandShowsTheItemAndPassesItOn) {
  const Item& potion = ItemAsset("Potion");
  const Item* received = &potion;
  int calls = 0;
  auto command = potion.ToCommand([&](const Item* i) {
    received = i;
    ++calls;
  });
  EXPECT_EQ(command->name(), "Potion");
  EXPECT_EQ(command->description(), "Restores a little HP.");
  EXPECT_EQ(command->icon(), "potion");
  command->Execute();
  EXPECT_EQ(received, &potion);

  // An item command without an item still runs its action and passes null, unlike an inventory row
  // with an empty slot, so actions must expect null.
  ItemCommand empty(nullptr, [&](const Item* i) {
    received = i;
    ++calls;
  });
  EXPECT_EQ(empty.name(), "Empty");
  // The description is absent here, which differs from an empty text.
  EXPECT_FALSE(empty.description().has_value());
  empty.Execute();
  EXPECT_EQ(received, nullptr);
  EXPECT_EQ(calls, 2);
  ItemCommand(&potion, {}).Execute();  // no action: nothing happens
}

TEST_F(ItemTest, PassiveAttributeGrantsStatsAtItsLevelAndTeachesAtLevelOne) {
  const auto* passive = ItemAsset("Focus").GetAttribute<PassiveItemAttribute>();
  ASSERT_NE(passive, nullptr);
  EXPECT_EQ(passive->GetItemAttributeName(), "Passive Status");
  EXPECT_EQ(passive->GetStatChange(3).atkMult, 20.0f);  // 10 + 2 x 5
  EXPECT_EQ(passive->GetStatChange(1).atkMult, 10.0f);
  // The level passed in scales the stats but not what is taught: asked at level 3, Slash still
  // comes at level 1.
  const auto learns = passive->GetAbilityLearns(3);
  ASSERT_EQ(learns.size(), 1u);
  EXPECT_EQ(learns[0].item.Get(), &ItemAsset("Slash"));
  EXPECT_EQ(learns[0].level, 1);
}

TEST_F(ItemTest, UseCostChecksAndPaysPercentagesOfTheMaxima) {
  auto& unit = GameObject::Create("Unit").AddComponent<UnitStats>();
  unit.data.maxMp = 100.0f;
  unit.data.maxHp = 120.0f;
  unit.data.hp = 60.0f;
  UseCostItemAttribute cost;
  // Costs are now fractions of the maxima: 0.5 x 100 = 50 MP and 0.5 x 120 = 60 HP. So 40 MP is
  // too little and 50 is just enough.
  cost.isCostPercentage = true;
  cost.mp = 0.5f;
  cost.hp = 0.5f;
  unit.data.mp = 40.0f;
  EXPECT_FALSE(cost.CanUse(unit));
  unit.data.mp = 50.0f;
  EXPECT_TRUE(cost.CanUse(unit));
  // The HP cost equals the 60 HP left, so paying it brings the unit to 0; use is not refused
  // beforehand for that reason.
  cost.Use(unit);
  EXPECT_EQ(unit.data.mp, 0.0f);
  EXPECT_EQ(unit.data.hp, 0.0f);
  EXPECT_EQ(unit.sta, -1.0f);  // one stamina, raw
  EXPECT_FALSE(cost.CanUse(unit));  // dead
  UseCostItemAttribute flat;
  // With no MP to pay, the refusal below can only come from the unit having no HP.
  flat.mp = 0.0f;
  EXPECT_FALSE(flat.CanUse(unit));  // a dead unit is always refused

  unit.data.hp = 50.0f;
  unit.data.mp = 10.0f;
  flat.mp = 4.0f;
  flat.hp = 5.0f;
  // Without the percentage flag the costs are plain amounts: 10 - 4 = 6 MP and 50 - 5 = 45 HP.
  flat.Use(unit);
  EXPECT_EQ(unit.data.mp, 6.0f);
  EXPECT_EQ(unit.data.hp, 45.0f);
}

}  // namespace
