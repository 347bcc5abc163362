/*
 * Checks the rules of a tech tree with 30 branches and what learning in it does to a unit.
 * TechTree and TechTreeSlot answer from an index and a list of levels, with no unit involved.
 * UnitTechs joins them to a unit: learning spends a point held in UnitStats, stores the tech,
 * raises the branch level and updates the passive stat changes and the abilities taught, which
 * UnitAbilities then lists. The saved record holds techs and levels only, so the passive part has
 * to be calculated again after a load.
 */
#include <numeric>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "rpg/data/RefTo.h"
#include "rpg/units/TechTree.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitTechs.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::RpgFixture;

namespace {

struct BranchCase {
  int32_t index;
  const char* name;
  int32_t required;
  int32_t maxLevel;
};

TEST(TechTreeRules, BranchesByIndex) {
  // A row has five branches, A to D and then Ab, and each further row asks for three more levels.
  // Index 16 is row 16 / 5 = 3, column 1, hence techB3 with requirement 9. The Ab column stops at
  // level 1, the others at 3.
  const BranchCase cases[] = {
      {0, "techA0", 0, 3},  {3, "techD0", 0, 3},   {4, "techAb0", 0, 1}, {5, "techA1", 3, 3},
      {14, "techAb2", 6, 1}, {16, "techB3", 9, 3}, {24, "techAb4", 12, 1}, {29, "techAb5", 15, 1},
  };
  for (const BranchCase& c : cases) {
    EXPECT_EQ(TechTree::BranchName(c.index), c.name);
    EXPECT_EQ(TechTree::GetLevelRequirement(c.index), c.required) << c.index;
    EXPECT_EQ(TechTree::GetMaxLevel(c.index), c.maxLevel) << c.index;
  }
  // Outside 0 to 29 the answers are fixed, and 24 is more than the 15 that the last row asks for.
  for (int32_t outside : {-1, 30, 1000}) {
    EXPECT_EQ(TechTree::GetLevelRequirement(outside), 24);
    EXPECT_EQ(TechTree::GetMaxLevel(outside), 3);
  }
}

TEST(TechTreeRules, RowsOpenWithTheWholeTreesLevels) {
  TechTreeSlot slot;
  std::vector<int32_t> levels(30, 0);
  EXPECT_TRUE(slot.IsLearnable(levels, 0));
  EXPECT_TRUE(slot.IsLearnable(levels, 4));
  EXPECT_FALSE(slot.IsLearnable(levels, 5));
  levels[2] = 2;
  levels[4] = 1;  // 3 anywhere in the tree opens row 1
  EXPECT_TRUE(slot.IsLearnable(levels, 9));
  EXPECT_TRUE(slot.HasPreq(levels, 5));
  EXPECT_FALSE(slot.IsLearnable(levels, 4));  // Ab stops at 1
  EXPECT_FALSE(slot.IsLearnable(levels, 10));
  EXPECT_EQ(TechTreeSlot::GetTotalTreeLevel(levels), 3);
  // Outside the tree, or a short list of levels, is never learnable and never read past its end.
  EXPECT_FALSE(slot.IsLearnable(levels, -1));
  EXPECT_FALSE(slot.IsLearnable(levels, 30));
  // An empty list counts as all zeros, and row 0 asks for no levels.
  EXPECT_TRUE(slot.IsLearnable({}, 0));
  // An index outside the tree reads the requirement 24: a tree that holds that much still never
  // opens it.
  const std::vector<int32_t> full(30, 1);
  // The 30 levels here meet both the 15 of the last row and the 24 read for outside indices, so
  // for those only a check of the index itself can refuse.
  EXPECT_TRUE(slot.IsLearnable(full, 25));
  for (int32_t outside : {-1, 30, 1000}) EXPECT_FALSE(slot.IsLearnable(full, outside)) << outside;
}

class UnitTechsTest : public RpgFixture {
 protected:
  UnitTechsTest() {
    auto& hero = GameObject::Create("Ayla");
    stats = &hero.AddComponent<UnitStats>();
    // The record is marked as filled so that a world step does not replace the values the tests
    // set.
    stats->alreadyInitialized = true;
    stats->data.maxHp = 100;
    techs = &hero.AddComponent<UnitTechs>();
    techs->techTreeSlot.techTree = RefTo(&Asset<TechTree>("HeroTree"));
  }
  bool Learn(int32_t index) { return techs->LearnTech(techs->techTreeSlot, index); }
  std::vector<std::string> Learned() const {
    std::vector<std::string> out;
    // The level is part of the text, so one comparison covers the order, the items and their
    // levels.
    for (const auto& t : techs->data.techs) out.push_back(t.item->id() + " " + std::to_string(t.level));
    return out;
  }

  UnitStats* stats = nullptr;
  UnitTechs* techs = nullptr;
};

TEST_F(UnitTechsTest, TheTreeAssetReadsItsBranchesByName) {
  const TechTree& tree = Asset<TechTree>("HeroTree");
  EXPECT_EQ(tree.GetTech(0), &ItemAsset("Focus"));
  EXPECT_EQ(tree.GetTech(4), &ItemAsset("Toughness"));
  EXPECT_EQ(tree.GetTech(5), &ItemAsset("Focus"));
  EXPECT_EQ(tree.GetTech(29), &ItemAsset("Grit"));
  // An empty branch inside the tree gives null, while an index outside falls back to the first
  // branch, so a null check does not detect a bad index.
  EXPECT_EQ(tree.GetTech(6), nullptr);
  EXPECT_EQ(tree.GetTech(31), &ItemAsset("Focus"));  // outside: the first branch
  const AbilitySlot slot = tree.GetTechItem(1, 2);
  EXPECT_EQ(slot.item.Get(), &ItemAsset("Toughness"));
  EXPECT_EQ(slot.level, 2);
}

TEST_F(UnitTechsTest, ANewHeroHasThirtyEmptyBranches) {
  EXPECT_EQ(techs->data.techTreeLevels, std::vector<int32_t>(30, 0));
  EXPECT_TRUE(techs->data.techs.empty());
}

TEST_F(UnitTechsTest, LearningABranchKeepsOneTechAtTheBranchLevel) {
  stats->data.tp = 5;
  Log::Capture log;
  EXPECT_TRUE(Learn(0));
  EXPECT_TRUE(Learn(0));
  EXPECT_TRUE(Learn(0));
  EXPECT_FALSE(Learn(0));  // at its maximum: nothing changes
  // Learning a branch again raises its entry instead of adding another. Three levels cost three of
  // the 5 points, and the refused fourth try costs nothing.
  EXPECT_EQ(Learned(), (std::vector<std::string>{"Focus 3"}));
  EXPECT_EQ(techs->data.techTreeLevels[0], 3);
  EXPECT_EQ(stats->data.tp, 2.0f);
  EXPECT_TRUE(log.Contains("Ayla Trying to learn 0"));
  EXPECT_TRUE(log.Contains("Ayla Learned Focus"));
  // Focus adds 10 (+5 a level) to its stat and teaches Slash at level 1.
  EXPECT_EQ(stats->passiveStatChange.Get(StatSlotId::atkMult), 20.0f);
  ASSERT_EQ(techs->GetPassiveAbilityLearns().size(), 1u);
  EXPECT_EQ(techs->GetPassiveAbilityLearns()[0].item.Get(), &ItemAsset("Slash"));
  EXPECT_EQ(techs->GetPassiveAbilityLearns()[0].level, 1);

  EXPECT_TRUE(Learn(4));
  EXPECT_FALSE(Learn(4));  // the Ab column stops at 1
  EXPECT_TRUE(Learn(5));   // 4 levels open row 1
  // Branch 5 also holds Focus, but it gets an entry of its own at level 1 instead of raising the
  // one learned from branch 0.
  EXPECT_EQ(Learned(), (std::vector<std::string>{"Focus 3", "Toughness 1", "Focus 1"}));
  EXPECT_EQ(stats->data.tp, 0.0f);
}

TEST_F(UnitTechsTest, LearningIsRefusedWholeWithoutAPointAnItemOrABranch) {
  Log::Capture log;
  EXPECT_FALSE(Learn(0));  // no point left
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no tech point left"));
  // A fraction of a point does not pay for a level.
  stats->data.tp = 0.5f;
  EXPECT_FALSE(Learn(0));
  stats->data.tp = 3;
  EXPECT_FALSE(Learn(-1));
  EXPECT_FALSE(Learn(30));
  // Also with the 24 levels an index outside the tree would ask for: the levels stay 30 long.
  techs->data.techTreeLevels.assign(30, 1);
  EXPECT_FALSE(Learn(-1));
  EXPECT_FALSE(Learn(30));
  EXPECT_EQ(techs->data.techTreeLevels, std::vector<int32_t>(30, 1));
  EXPECT_TRUE(techs->data.techs.empty());
  // The sum 1 + 1 + 1 = 3 opens row 1, and index 6, past the end of the list, must not be read
  // from it.
  techs->data.techTreeLevels = {1, 1, 1};  // a short saved list counts its levels
  EXPECT_FALSE(Learn(6));  // row 1 is open but the branch holds no tech
  EXPECT_TRUE(log.Contains(LogLevel::Error, "branch 6 of the tech tree holds no tech"));
  techs->techTreeSlot.techTree = AssetRef<TechTree>();
  EXPECT_FALSE(Learn(0));  // no tree at all
  EXPECT_TRUE(techs->data.techs.empty());
  // A refusal does not even lengthen the short list; the successful learn below is what fills it
  // up to 30.
  EXPECT_EQ(techs->data.techTreeLevels, (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(stats->data.tp, 3.0f);

  techs->techTreeSlot.techTree = RefTo(&Asset<TechTree>("HeroTree"));
  EXPECT_TRUE(Learn(5));
  EXPECT_EQ(techs->data.techTreeLevels.size(), 30u);
  EXPECT_EQ(techs->data.techTreeLevels[5], 1);
}

TEST_F(UnitTechsTest, ResetGivesEveryPointBackAndEmptiesTheTree) {
  stats->data.tp = 7;
  // All seven levels are in row 0, which has no requirement, and they use up exactly the 7 points.
  for (int32_t index : {0, 0, 0, 1, 1, 2, 4}) ASSERT_TRUE(Learn(index));
  ASSERT_EQ(stats->data.tp, 0.0f);
  // Without this check the zero after the reset would prove nothing.
  ASSERT_NE(stats->passiveStatChange.Get(StatSlotId::maxHp), 0.0f);
  techs->ResetTech();
  EXPECT_EQ(stats->data.tp, 7.0f);
  EXPECT_TRUE(techs->data.techs.empty());
  EXPECT_EQ(techs->data.techTreeLevels, std::vector<int32_t>(30, 0));
  EXPECT_EQ(stats->passiveStatChange.Get(StatSlotId::maxHp), 0.0f);
  EXPECT_EQ(stats->passiveStatChange.Get(StatSlotId::atkMult), 0.0f);
  EXPECT_TRUE(techs->GetPassiveAbilityLearns().empty());
}

TEST_F(UnitTechsTest, SwapsKeepTheFirstForEachSlotAndRemovalFindsItsSlot) {
  // AddTech takes the slot as given: no point is spent and no branch requirement applies.
  techs->AddTech(AbilitySlot(&ItemAsset("Toughness"), 2));
  techs->AddTech(AbilitySlot(&ItemAsset("Grit"), 1));
  // Toughness at level 2: max HP 10 + 5; Grit: attack 1.
  EXPECT_EQ(stats->passiveStatChange.Get(StatSlotId::maxHp), 15.0f);
  EXPECT_EQ(stats->passiveStatChange.Get(StatSlotId::atk), 1.0f);
  ASSERT_EQ(techs->passiveAbilitySwaps.size(), 2u);
  const AbilitySlot slash1(&ItemAsset("Slash"), 1), slash2(&ItemAsset("Slash"), 2), slash3(&ItemAsset("Slash"), 3);
  // Both techs offer a replacement for Slash 1 and the first one added wins, so the answer is
  // Potion. Once Toughness is removed below, OldCrown from Grit takes over.
  EXPECT_EQ(techs->GetAbilitySwap(slash1).item.Get(), &ItemAsset("Potion"));
  EXPECT_EQ(techs->GetAbilitySwap(slash2).item.Get(), &ItemAsset("OldCrown"));
  // With no swap to apply, the slot passed in comes back by reference, so it has to outlive the
  // result.
  EXPECT_EQ(&techs->GetAbilitySwap(slash3), &slash3);

  Log::Capture log;
  techs->RemoveTech(AbilitySlot(&ItemAsset("Toughness"), 1));  // learned at 2, not 1
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "UnitController: [Tech] Toughness cannot be found for removal."));
  EXPECT_EQ(techs->data.techs.size(), 2u);
  techs->RemoveTech(AbilitySlot(&ItemAsset("Toughness"), 2));
  EXPECT_EQ(stats->passiveStatChange.Get(StatSlotId::maxHp), 0.0f);
  EXPECT_EQ(techs->GetAbilitySwap(slash1).item.Get(), &ItemAsset("OldCrown"));
  EXPECT_TRUE(techs->GetActiveTechs().empty());
  EXPECT_EQ(techs->GetPassiveTechs().size(), 1u);
}

TEST_F(UnitTechsTest, TechsThatAreAbilitiesJoinTheUnitsListAtTheirLevel) {
  auto& abilities = techs->gameObject().AddComponent<UnitAbilities>();
  stats->data.tp = 4;
  ASSERT_TRUE(Learn(3));  // Blitz, an ability
  ASSERT_TRUE(Learn(3));
  ASSERT_TRUE(Learn(0));  // Focus, a passive teaching Slash
  const auto active = techs->GetActiveTechs();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0].item.Get(), &ItemAsset("Blitz"));
  EXPECT_EQ(active[0].level, 2);
  std::vector<std::string> listed;
  for (const AbilitySlot& slot : abilities.GetAbilitySlots()) listed.push_back(slot.item->id() + " " + std::to_string(slot.level));
  // Blitz is listed at its branch level of 2, Slash at the level 1 that Focus teaches.
  EXPECT_EQ(listed, (std::vector<std::string>{"Blitz 2", "Slash 1"}));
  techs->ResetTech();
  EXPECT_TRUE(abilities.GetAbilitySlots().empty());
}

TEST_F(UnitTechsTest, ALoadedRecordIsRecalculated) {
  UnitTechData saved;
  saved.techs = {AbilitySlot(&ItemAsset("Focus"), 2)};
  saved.techTreeLevels.assign(30, 0);
  saved.techTreeLevels[0] = 2;
  // The record goes through JSON and back into the component's data. CalculateTech then derives
  // the passive change from it, 10 + 5 = 15 for Focus at level 2, and leaves the saved branch
  // level as it was.
  const Json j = ToJson(saved);
  std::vector<std::string> errors;
  RpgDatabase::SaveRefs refs;
  JsonReader reader(j, "", errors, &refs);
  reader.Decode(j, techs->data, "");
  ASSERT_TRUE(errors.empty());
  techs->CalculateTech();
  EXPECT_EQ(stats->passiveStatChange.Get(StatSlotId::atkMult), 15.0f);
  EXPECT_EQ(techs->data.techTreeLevels[0], 2);
}

}  // namespace
