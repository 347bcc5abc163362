/*
 * Exercises how a unit's ability list and attacks are put together from its own record, worn
 * equipment and learned techs. The fixture makes ability items, keeps a label for them in a map
 * keyed by item address, and prints slots as strings such as Claw@1, so one comparison covers
 * item, level and order. Tests that change worn pieces call CalculateEquip before reading
 * UnitAbilities again, because the taught abilities are derived then. One test takes a record
 * through JSON and back instead.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Record.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/PassiveItemAttribute.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitTechs.h"
#include "tests/rpg/units/BattleUnitFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::PlainAbility;

namespace {

class UnitAbilitiesTest : public Orv::Testing::BattleUnitFixture {
 protected:
  // The label is kept only in this fixture's map, so a slot can be printed by Names only if it was
  // made here.
  AbilitySlot Named(const std::string& name, AbilityType type = AbilityType::attack, std::vector<std::string> tags = {},
                    bool fieldUsable = false) {
    AbilitySlot slot = Ability([&](PlainAbility& a) {
      a.abilityType = type;
      a.tags = tags;
      a.fieldUsable = fieldUsable;
    });
    names[slot.item.Get()] = name;
    return slot;
  }
  // Looking up an unknown or null item yields an empty label, so an empty slot at level 1 prints
  // as "@1".
  std::vector<std::string> Names(const std::vector<AbilitySlot>& slots) {
    std::vector<std::string> out;
    for (const AbilitySlot& s : slots) out.push_back(names[s.item.Get()] + "@" + std::to_string(s.level));
    return out;
  }
  UnitAbilities& Abilities(const UnitAbilitiesData& initial, GameObject* go = nullptr) {
    if (!go) go = &GameObject::Create("Battler");
    auto& abilities = go->AddComponent<UnitAbilities>();
    abilities.initialData = initial;
    // InitData builds the working record from initialData, so it has to come after the assignment.
    abilities.InitData();
    return abilities;
  }
  // Takes the slot by value, so the caller's slot keeps its level.
  static AbilitySlot At(AbilitySlot slot, int32_t level) {
    slot.level = level;
    return slot;
  }

  // A worn piece that gives `attack` when held as a weapon and teaches `taught` while worn.
  InventorySlotPtr Piece(std::optional<AbilitySlot> attack, const std::vector<AbilitySlot>& taught = {}) {
    auto& equipment = NewItem(ItemType::Equipment).AddAttribute(std::make_shared<EquipmentItemAttribute>());
    if (attack) equipment.baseAbility = *attack;
    // Only the item is passed on, not the level; taught abilities therefore show up at level 1.
    for (const AbilitySlot& t : taught) equipment.abilitiesLearned.push_back(t.item);
    // NewItem appended the item just configured, so back() is that item. The slot gets a bare
    // pointer while m_items stays the owner.
    return std::make_shared<InventorySlot>(m_items.back().get());
  }
  // A passive tech that teaches `learns` and swaps as `swaps` say.
  AbilitySlot Passive(const std::vector<AbilitySlot>& learns, const std::vector<AbilitySwap>& swaps = {}) {
    auto& passive = NewItem(ItemType::Talent).AddAttribute(std::make_shared<PassiveItemAttribute>());
    for (const AbilitySlot& l : learns) passive.abilityLearn.push_back(l.item);
    passive.abilitySwaps = swaps;
    return AbilitySlot(m_items.back().get());
  }

  std::map<const Item*, std::string> names;

 private:
  // The returned reference stays valid when m_items grows, since the vector moves the shared
  // pointers and not the items.
  Item& NewItem(ItemType type) {
    m_items.push_back(std::make_shared<Item>());
    m_items.back()->name = "Piece" + std::to_string(m_items.size());
    m_items.back()->itemType = type;
    return *m_items.back();
  }
  // Keeps the made items alive for the whole test, as slots are built from their bare pointers.
  std::vector<std::shared_ptr<Item>> m_items;
};

TEST_F(UnitAbilitiesTest, AnEnemyListsItsOwnSlotsInOrder) {
  UnitAbilitiesData initial;
  initial.defaultAttack = Named("Bite");
  initial.defend = Named("Guard", AbilityType::buff);
  initial.abilitySlots = {Named("Claw"), Named("Howl", AbilityType::nerf)};
  UnitAbilities& u = Abilities(initial);
  EXPECT_EQ(Names(u.GetAbilitySlots()), (std::vector<std::string>{"Claw@1", "Howl@1"}));
  // offAttack was never set, so it prints as "@1": no label and the default level.
  EXPECT_EQ(Names({u.GetDefaultAttack(), u.GetOffAttack(), u.GetDefend()}),
            (std::vector<std::string>{"Bite@1", "@1", "Guard@1"}));
  EXPECT_EQ(&u.GetDefaultAttack(), &u.data.defaultAttack) << "the attack is the record's own slot";
  // Roar goes into the working record only: the count rises from 2 to 3 and drops back once
  // InitData rebuilds it.
  u.EquipAbility(Named("Roar"));
  EXPECT_EQ(u.GetAbilitySlots().size(), 3u);
  u.InitData();
  EXPECT_EQ(u.GetAbilitySlots().size(), 2u) << "a new record from the initial one";
}

TEST_F(UnitAbilitiesTest, AHeroGathersOwnEquipmentTechAndTaughtAbilitiesWithSwaps) {
  const AbilitySlot fire = Named("Fire", AbilityType::magic, {"burn"}, true);
  const AbilitySlot fire2 = Named("Fire II", AbilityType::magic, {"burn"});
  const AbilitySlot cure = Named("Cure", AbilityType::heal, {"support"}, true);
  UnitAbilitiesData initial;
  initial.defaultAttack = Named("Punch");
  // Fire appears at two levels to show that a swap matches the level as well as the item.
  initial.abilitySlots = {fire, At(fire, 2), Named("Steal")};
  UnitAbilities& u = Abilities(initial);
  auto& equipment = u.gameObject().AddComponent<UnitEquipment>();
  auto& techs = u.gameObject().AddComponent<UnitTechs>();
  equipment.data.mainWeapon = Piece(Named("Sword Strike"), {Named("Slash")});
  equipment.CalculateEquip();
  techs.AddTech(At(Named("Rally", AbilityType::buff), 2));
  // The passive teaches Fire and also swaps it, which separates swapping the unit's own slots from
  // swapping taught ones.
  techs.AddTech(Passive({cure, fire}, {{fire, fire2}}));

  // The order is own slots, then the weapon's Slash, then the techs in the order they were added.
  // Own Fire@1 becomes Fire II@1, while Fire@2 does not match the swap and stays.
  EXPECT_EQ(Names(u.GetAbilitySlots()),
            (std::vector<std::string>{"Fire II@1", "Fire@2", "Steal@1", "Slash@1", "Rally@2", "Cure@1", "Fire@1"}))
      << "the taught slots are not swapped";
  EXPECT_EQ(Names({u.GetDefaultAttack()}), std::vector<std::string>{"Sword Strike@1"});
  EXPECT_EQ(Names({u.GetOffAttack()}), std::vector<std::string>{"@1"}) << "no off weapon: the record's";

  // The filter keeps Fire II@1, Fire@2 and the taught Fire@1; the further swap then turns that
  // last one into Fire II@1.
  EXPECT_EQ(Names(u.GetAbilitySlotsWithType(AbilityType::magic)),
            (std::vector<std::string>{"Fire II@1", "Fire@2", "Fire II@1"}))
      << "kept slots pass through the swap once more";
  // One matching tag is enough: Cure carries "support" but not "nothing".
  EXPECT_EQ(Names(u.GetAbilitySlotsWithTags({"support", "nothing"})), std::vector<std::string>{"Cure@1"});
  EXPECT_TRUE(u.GetAbilitySlotsWithTags({"nothing"}).empty());
  // Fire II is not field usable, so the swapped own slot is dropped. The taught Fire@1 passes the
  // filter first and is swapped afterwards, which is why Fire II@1 still ends the list.
  EXPECT_EQ(Names(u.GetFieldAbilitySlots()), (std::vector<std::string>{"Fire@2", "Cure@1", "Fire II@1"}));
  // Fire is usable in the field too, but its type is magic; only the heal remains.
  EXPECT_EQ(Names(u.GetAbilitySlotsFieldRestore()), std::vector<std::string>{"Cure@1"});

  const AbilitySlot swapped = u.GetSwappedAbilitySlot(fire);
  EXPECT_TRUE(swapped == fire2);
}

TEST_F(UnitAbilitiesTest, TheRecordSavesItemIdsAndLevelsInOrder) {
  UnitAbilitiesData data;
  data.defaultAttack = AbilitySlot(&ItemAsset("Slash"), 1);
  data.abilitySlots = {AbilitySlot(&ItemAsset("Slash"), 3), AbilitySlot(&ItemAsset("Focus"), 1)};
  const Json j = ToJson(data);
  EXPECT_EQ(j["defaultAttack"]["item"], "Slash");
  EXPECT_EQ(j["abilitySlots"][0]["level"], 3);
  EXPECT_EQ(j["abilitySlots"][1]["item"], "Focus");
  EXPECT_TRUE(j["defend"]["item"].is_null()) << "an empty slot";

  UnitAbilitiesData back;
  RpgDatabase::SaveRefs refs;
  std::vector<std::string> errors;
  JsonReader reader(j, "", errors, &refs);
  reader.Decode(j, back, "");
  // The streamed text is evaluated only when the assertion fails, so front() is not called on an
  // empty vector.
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_TRUE(refs.misses.empty()) << refs.misses.front();
  // An assertion that stops the test, because the lines below index both slots.
  ASSERT_EQ(back.abilitySlots.size(), 2u);
  EXPECT_EQ(back.abilitySlots[0].item.Get(), &ItemAsset("Slash"));
  EXPECT_EQ(back.abilitySlots[0].level, 3);
  EXPECT_EQ(back.abilitySlots[1].item.Get(), &ItemAsset("Focus"));
}

TEST_F(UnitAbilitiesTest, EquipmentAndTechsAddedFirstFeedTheListAndTheAttacks) {
  auto& go = GameObject::Create("Hero");
  auto& equipment = go.AddComponent<UnitEquipment>();
  auto& techs = go.AddComponent<UnitTechs>();
  UnitAbilitiesData initial;
  initial.defaultAttack = Named("Punch");
  initial.offAttack = Named("Jab");
  initial.abilitySlots = {Named("Kick")};
  UnitAbilities& u = Abilities(initial, &go);
  // The components were added before UnitAbilities here and after it in the swap test; they must
  // be found either way.
  EXPECT_EQ(u.unitEquipment(), &equipment);
  EXPECT_EQ(u.unitTechs(), &techs);

  equipment.data.mainWeapon = Piece(Named("Sword Strike"), {Named("Slash")});
  equipment.data.offWeapon = Piece(Named("Shield Bash"));
  equipment.data.accessory1 = Piece(Named("Ring Spark"), {Named("Ward")});  // an accessory gives no attack
  equipment.CalculateEquip();
  techs.AddTech(Passive({Named("Cure", AbilityType::heal)}));
  EXPECT_EQ(Names({u.GetDefaultAttack(), u.GetOffAttack()}),
            (std::vector<std::string>{"Sword Strike@1", "Shield Bash@1"}));
  // Own Kick comes first, then what the main weapon and the accessory teach, then the tech's Cure.
  EXPECT_EQ(Names(u.GetAbilitySlots()), (std::vector<std::string>{"Kick@1", "Slash@1", "Ward@1", "Cure@1"}));

  // Weapons without an attack of their own leave the record's.
  equipment.data.mainWeapon = Piece(std::nullopt);
  // A null slot pointer is allowed here and counts as no weapon.
  equipment.data.offWeapon = nullptr;
  equipment.CalculateEquip();
  EXPECT_EQ(Names({u.GetDefaultAttack(), u.GetOffAttack()}), (std::vector<std::string>{"Punch@1", "Jab@1"}));
  // Slash leaves with the sword that taught it, while Ward stays because accessory1 was not
  // touched.
  EXPECT_EQ(Names(u.GetAbilitySlots()), (std::vector<std::string>{"Kick@1", "Ward@1", "Cure@1"}));

  // An owned piece as a slot: its item and level.
  InventorySlot owned(&ItemAsset("BronzeSword"));
  owned.level = 4;
  const AbilitySlot fromOwned(owned);
  EXPECT_EQ(fromOwned.item.Get(), &ItemAsset("BronzeSword"));
  EXPECT_EQ(fromOwned.level, 4);
}

}  // namespace
