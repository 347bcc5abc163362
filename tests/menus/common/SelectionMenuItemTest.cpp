/*
 * Exercises one selection list by filling it with battlers, quests, abilities, party members or
 * inventory slots and reading the rows back as texts and disabled flags. Fills append to the rows
 * already there, so a test that wants a fresh list calls DestroyButtons before the next Add call.
 * Highlight and confirm are driven through the list's select calls and Submit, and listeners on
 * the list's events record what was raised. Stats are often written straight into the units,
 * before the rows that should reflect them are built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/common/SelectionMenuItem.h"
#include "menus/common/TargetHUD.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/units/UnitAbilities.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestSlot.h"
#include "tests/menus/MenuBattleFixture.h"

using namespace Orv;
using Testing::ScreenPieces;

namespace {

class ListWidget : public Testing::MenuBattleFixture {
 protected:
  // Initialised after the base class, so the fixture's ui already exists. The reference points at
  // a component that its game object holds, not this class.
  Rpg::SelectionMenuItem& list = ui.Element("List").AddComponent<Rpg::SelectionMenuItem>();

  std::vector<std::string> Rows() const { return ScreenPieces::Rows(list); }
  // One flag per row in row order, so a result such as {false, true} means that only the second
  // row is disabled.
  std::vector<bool> DisabledRows() const {
    std::vector<bool> out;
    for (int i = 0; i < list.ButtonCount(); ++i) out.push_back(ScreenPieces::Disabled(list.GetButton(i)));
    return out;
  }
  // Keeps the order of the arguments, which the expected rows then rely on.
  Rpg::BattlerList Handles(std::initializer_list<Rpg::UnitBattleController*> units) {
    Rpg::BattlerList out;
    for (auto* u : units) out.emplace_back(u);
    return out;
  }
  // A quest slot of its own quest asset, named after it.
  Rpg::QuestSlotPtr Quest(const std::string& name, Rpg::QuestStatus status,
                          Rpg::QuestType type = Rpg::QuestType::MainQuest) {
    auto quest = std::make_shared<Rpg::Quest>();
    quest->name = name;
    quest->questName = {"Quests/" + name, name};
    quest->questDescription = {"Quests/" + name + "Text", "About " + name};
    quest->questType = type;
    // The slot below is built from a raw pointer, so this shared copy is what keeps the quest
    // alive once the function returns.
    m_quests.push_back(quest);
    auto slot = std::make_shared<Rpg::QuestSlot>(quest.get());
    slot->status = status;
    return slot;
  }

 private:
  std::vector<std::shared_ptr<Rpg::Quest>> m_quests;
};

// Battle targets: a dead enemy gets no row unless the fallen are wanted; heroes are always
// listed and disabled when their state does not match the list's; each row's widget shows the
// target's HP.
TEST_F(ListWidget, TargetRowsFollowTheDeadTargetRule) {
  auto& a = RealHero("Ayla");
  auto& b = RealHero("Bren");
  auto& slime = RealEnemy("Slime");
  auto& rat = RealEnemy("Rat");
  // Zero HP is what makes Bren and Rat the fallen ones, leaving one living and one dead unit on
  // each side.
  StatsOf(b).data.hp = 0.0f;
  StatsOf(rat).data.hp = 0.0f;
  StatsOf(slime).data.hp = 120.0f;
  StatsOf(slime).data.maxHp = 150.0f;
  struct Case {
    bool enemies, dead;
    std::vector<std::string> rows;
    std::vector<bool> disabled;
  };
  // Rat is left out in the first case and listed in the second, where living Slime also stays
  // enabled. For heroes the flag flips who is disabled: Bren at 0 HP when the living are wanted,
  // Ayla when the dead are.
  const Case cases[] = {{true, false, {"Slime"}, {false}},
                        {true, true, {"Slime", "Rat"}, {false, false}},
                        {false, false, {"Ayla", "Bren"}, {false, true}},
                        {false, true, {"Ayla", "Bren"}, {true, false}}};
  // unitInfo is held as a base type and the names sit in the derived ones. A cast to a reference
  // throws on the wrong type, so a wrong unit kind fails the test here.
  dynamic_cast<Rpg::EnemyUnitInfo&>(*slime.unitInfo).unitName = {"Enemies/Slime", "Slime"};
  dynamic_cast<Rpg::EnemyUnitInfo&>(*rat.unitInfo).unitName = {"Enemies/Rat", "Rat"};
  dynamic_cast<Rpg::HeroUnitInfo&>(*a.unitInfo).actorName = "Ayla";
  dynamic_cast<Rpg::HeroUnitInfo&>(*b.unitInfo).actorName = "Bren";
  for (const Case& c : cases) {
    list.DestroyButtons();
    list.AddTargets(&a, c.enemies ? Handles({&slime, &rat}) : Handles({&a, &b}), c.enemies, c.dead);
    // The streamed flags tell which case failed, for example "truefalse" for enemies without the
    // fallen.
    EXPECT_EQ(Rows(), c.rows) << c.enemies << c.dead;
    EXPECT_EQ(DisabledRows(), c.disabled) << c.enemies << c.dead;
  }
  list.DestroyButtons();
  list.AddTargets(&a, Handles({&slime}), true, false);
  auto* hud = list.GetButton(0)->GetComponent<Rpg::TargetHUD>();
  EXPECT_EQ(hud->hpText2->text, "120<size=80%> / 150<size=100%>");
  EXPECT_FALSE(hud->playerSet->activeSelf());
  // 120 - 20 gives 100. No Step or refresh comes between the loss and the check, so the row must
  // follow the stat change by itself.
  StatsOf(slime).UseHPRaw(20.0f);
  EXPECT_EQ(hud->hpText2->text, "100<size=80%> / 150<size=100%>");
}

// Highlight and confirm of a target row raise the list's own events with the target.
TEST_F(ListWidget, TargetRowsRaiseTheirEvents) {
  auto& a = RealHero("Ayla");
  auto& slime = RealEnemy("Slime");
  std::vector<std::string> heard;
  // Both listeners capture heard by reference. It is declared before them and so outlives them.
  auto run = list.OnTargetRun.Add([&](Rpg::UnitBattleController& u) { heard.push_back("run " + u.gameObject().name()); });
  auto sel = list.OnTargetSelected.Add([&](Rpg::UnitBattleController& u) { heard.push_back("select " + u.gameObject().name()); });
  list.AddTargets(&a, Handles({&slime}), true, false);
  Step();
  // Selecting raises the select event and Submit the run event, so the order in heard also proves
  // that highlight comes before confirm.
  list.SelectFirstButton();
  Submit();
  EXPECT_EQ(heard, (std::vector<std::string>{"select Slime", "run Slime"}));
}

// Quests: the ones not completed first, then the completed ones, each group in list order; a
// completed quest says so. Highlighting tells the list; confirming does nothing.
TEST_F(ListWidget, QuestRowsListTheCompletedLast) {
  // Q4 has tasksCompleted, which still counts as not completed: it goes into the first group,
  // after Q2, and gets no suffix.
  const std::vector<Rpg::QuestSlotPtr> quests = {
      Quest("Q1", Rpg::QuestStatus::completed), Quest("Q2", Rpg::QuestStatus::notCompleted),
      Quest("Q3", Rpg::QuestStatus::completed, Rpg::QuestType::SideQuest), Quest("Q4", Rpg::QuestStatus::tasksCompleted)};
  list.AddQuestSlots(quests);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Q2", "Q4", "Q1 [Completed]", "Q3 [Completed]"}));

  std::vector<std::string> heard;
  auto sel = list.OnQuestSlotSelected.Add([&](const Rpg::QuestSlotPtr& q) { heard.push_back(q->quest->name); });
  Step();
  list.SelectFirstButton();
  Submit();
  // A single entry after both the selection and Submit shows that confirming did not raise the
  // event again.
  EXPECT_EQ(heard, std::vector<std::string>{"Q2"});

  list.DestroyButtons();
  // The second argument limits the list to the given quest types. Q3 is the one side quest, the
  // others having the default MainQuest.
  list.AddQuestSlots(quests, {Rpg::QuestType::SideQuest});
  EXPECT_EQ(Rows(), std::vector<std::string>{"Q3 [Completed]"});
}

// Ability rows: "MP" and the owner's cost, the owner's name with showOwner; a silenced owner
// keeps only its default attack; an empty slot is a disabled "Empty" row that raises nothing.
TEST_F(ListWidget, AbilityRowsShowTheOwnersCostAndRespectSilence) {
  auto& a = RealHero("Ayla");
  dynamic_cast<Rpg::HeroUnitInfo&>(*a.unitInfo).actorName = "Ayla";
  // The cost attribute of 5 is what the row later shows as "MP 5".
  const Rpg::AbilitySlot fire = Ability<Testing::PlainAbility>("Fire", Rpg::TargetType::enemy, [](auto& ability) {
    ability.abilityAttributeSlots = {{Rpg::AbilityAttributeSlotId::useCostMp, 5.0f, 0.0f}};
  });
  list.AddAbilitySlots({attack, fire, Rpg::AbilitySlot()}, &a, true, true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Attack", "Fire", "Empty"}));
  EXPECT_EQ(ScreenPieces::Info1(list.GetButton(1)), "MP 5");
  EXPECT_EQ(ScreenPieces::Info2(list.GetButton(1)), "[Ayla] ");
  EXPECT_EQ(DisabledRows(), (std::vector<bool>{false, false, true}));

  // Set before the rows are rebuilt. Fire was enabled above with the same owner, so silence alone
  // accounts for its being disabled now.
  StatsOf(a).equipmentStatChange.silence = 1.0f;
  list.DestroyButtons();
  list.AddAbilitySlots({attack, fire}, &a, false, true);
  EXPECT_EQ(DisabledRows(), (std::vector<bool>{false, true}));
  EXPECT_EQ(ScreenPieces::Info2(list.GetButton(1)), "");

  int heard = 0;
  auto sel = list.OnAbilitySlotSelect.Add([&](const Rpg::AbilitySlot&) { ++heard; });
  // Appended behind Attack and Fire, which puts the empty slot at index 2, the one selected below.
  list.AddAbilitySlot(Rpg::AbilitySlot(), &a, false, false);
  Step();
  list.SelectIndex(2);
  Submit();
  EXPECT_EQ(heard, 0);
}

// Party targets: the active heroes only, each with its HP and MP line read anew, dimmed by what
// the ability is aimed at.
TEST_F(ListWidget, PartyTargetRowsListTheActiveHeroesDimmedByTheAbility) {
  auto& a = RealHero("Ayla");
  auto& b = RealHero("Bren");
  auto& reserve = AddHero("Cato");
  // Cato was added last, so pop_back takes him out of the active party before he joins the
  // inactive one.
  party->activeParty.pop_back();
  party->inactiveParty.emplace_back(&reserve);
  StatsOf(b).data.hp = 0.0f;
  auto revive = std::make_shared<Testing::PlainAbility>();
  revive->targetType = Rpg::TargetType::allyDead;
  auto heal = std::make_shared<Testing::PlainAbility>();
  heal->targetType = Rpg::TargetType::ally;
  auto all = std::make_shared<Testing::PlainAbility>();
  all->targetType = Rpg::TargetType::allAllies;
  // With Bren at 0 HP, allyDead dims living Ayla, ally dims Bren, and allAllies dims neither, even
  // though Bren is down. The raw pointers stay valid because the shared pointers above live to the
  // end of the test.
  const std::pair<const Rpg::AbilityItemAttribute*, std::vector<bool>> cases[] = {
      {revive.get(), {true, false}}, {heal.get(), {false, true}}, {all.get(), {false, false}}};
  for (const auto& [ability, dimmed] : cases) {
    list.DestroyButtons();
    // The inactive party is passed too, yet the count of 2 shows that Cato gets no row.
    list.AddPartyMenuTargetUnits(ability, party->activeParty, party->inactiveParty);
    EXPECT_EQ(list.ButtonCount(), 2);
    EXPECT_EQ(DisabledRows(), dimmed);
  }
  EXPECT_EQ(ScreenPieces::Info2(list.GetButton(0)),
            "<size=80%>HP <size=100%>100/<size=80%>100<size=100%>  <size=80%>MP <size=100%>50/<size=80%>50<size=100%>");
  // 64.7 must read as 64: the fraction is cut off, as rounding would give 65.
  StatsOf(a).data.hp = 64.7f;
  list.RefreshPlayerMenuTargetUnits();
  EXPECT_EQ(ScreenPieces::Info2(list.GetButton(0)),
            "<size=80%>HP <size=100%>64/<size=80%>100<size=100%>  <size=80%>MP <size=100%>50/<size=80%>50<size=100%>");
}

// Each row kind has its own pool: a refill with fewer rows leaves the rest switched off and
// unparented, a refill with more makes only the difference.
TEST_F(ListWidget, RowsAreReusedFromTheirOwnPool) {
  auto slots = [&](int n) {
    Rpg::InventoryBag out;
    for (int i = 0; i < n; ++i) out.push_back(std::make_shared<Rpg::InventorySlot>(&ItemAsset("Potion"), 1));
    return out;
  };
  list.AddInventorySlots(slots(3), Rpg::MenuItemType::field, true, false);
  std::vector<Engine::GameObject*> made;
  // The object addresses are kept so that reuse can be told from a new row with the same text.
  for (int i = 0; i < 3; ++i) made.push_back(list.GetButton(i));
  list.DestroyButtons();
  list.AddInventorySlots(slots(2), Rpg::MenuItemType::field, true, false);
  EXPECT_EQ(list.GetButton(0), made[0]);
  EXPECT_EQ(list.GetButton(1), made[1]);
  EXPECT_FALSE(made[2]->activeSelf());
  // The pool still holds the spare row, so it can be inspected through the old pointer after it
  // has left the list.
  EXPECT_EQ(made[2]->transform().parent(), nullptr);
  list.DestroyButtons();
  list.AddInventorySlots(slots(4), Rpg::MenuItemType::field, true, false);
  // Four slots take the three pooled rows and one new one, so the pool grows from 3 to 4 and not
  // to 7.
  EXPECT_EQ(list.buttonItemPooler.pooledObjects.size(), 4u);
  EXPECT_TRUE(list.buttonAbilityPooler.pooledObjects.empty());
  // An ability row may have no owner. The item rows are still in the list, and their pool must
  // stay at 4 while the ability pool gets its first row.
  list.AddAbilitySlot(attack, nullptr, false, false);
  EXPECT_EQ(list.buttonAbilityPooler.pooledObjects.size(), 1u);
  EXPECT_EQ(list.buttonItemPooler.pooledObjects.size(), 4u);
}

// Filters keep input order and leave the input alone; an item without an equipment attribute
// is no equipment of any type.
TEST_F(ListWidget, FiltersKeepTheOrderOfTheirInput) {
  const Rpg::Item& sword = ItemAsset("BronzeSword");
  const Rpg::Item& ring = ItemAsset("SilverRing");
  const Rpg::Item& potion = ItemAsset("Potion");
  // The last slot has no item. The names helper reads s->item->name, so each filter has to drop
  // that slot before its result gets there.
  const Rpg::InventoryBag bag = {std::make_shared<Rpg::InventorySlot>(&ring), std::make_shared<Rpg::InventorySlot>(&potion),
                                 std::make_shared<Rpg::InventorySlot>(&sword), std::make_shared<Rpg::InventorySlot>()};
  auto names = [](const Rpg::InventoryBag& slots) {
    std::vector<std::string> out;
    for (const auto& s : slots) out.push_back(s->item->name);
    return out;
  };
  using Filter = Rpg::SelectionMenuItem;
  EXPECT_EQ(names(Filter::FilterInventorySlots(bag, std::vector<Rpg::ItemType>{Rpg::ItemType::Equipment})),
            (std::vector<std::string>{"SilverRing", "BronzeSword"}));
  // The type is read from the sword itself, and the ring is expected to have a different one.
  EXPECT_EQ(names(Filter::FilterInventorySlots(bag, sword.GetEquipment()->equipmentType)),
            std::vector<std::string>{"BronzeSword"});
  // A slot passes when its type is any of those listed.
  EXPECT_EQ(names(Filter::FilterInventorySlots(bag, std::vector<Rpg::EquipmentType>{ring.GetEquipment()->equipmentType,
                                                                                    sword.GetEquipment()->equipmentType})),
            (std::vector<std::string>{"SilverRing", "BronzeSword"}));
  // Four includes the empty slot, so the filters returned new bags and removed nothing from this
  // one.
  EXPECT_EQ(bag.size(), 4u);
}

}  // namespace
