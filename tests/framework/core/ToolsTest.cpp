/*
 * Checks general helpers for random draws, list copies, text, comparison and enum names, mostly
 * through tables of cases. A ScriptedRandom supplies the listed draws while it is in scope, which
 * makes exact boundaries testable; elsewhere a fixed seed keeps statistical checks repeatable. An
 * empty script shows that a call needs no draw at all. Most tables list the edge values on
 * purpose, so a changed comparison or rounding fails at a named case.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/core/EnumsHelperExtension.h"
#include "framework/core/Tools.h"
#include "framework/core/ValCompare.h"
#include "tests/support/framework/ScriptedRandom.h"

using namespace Orv::Common;
using Orv::Engine::Vector3;
using Orv::Testing::ScriptedRandom;

// The draw is a whole number from 0 to 99 and wins when it is not above the chance. A chance of 30
// therefore wins on 0 to 30, which is 31 draws; 0 still wins once, 99 always wins, and only a
// negative chance never does.
TEST(Tools, RollSucceedsWhenTheDrawIsAtMostTheChance) {
  struct Case {
    float chance;
    int winningDraws;  // of the 100 possible draws 0..99
  };
  for (const Case tc : {Case{0.0f, 1}, Case{30.0f, 31}, Case{30.5f, 31}, Case{98.0f, 99}, Case{99.0f, 100},
                        Case{100.0f, 100}, Case{-1.0f, 0}}) {
    SCOPED_TRACE(tc.chance);
    int wins = 0;
    for (int draw = 0; draw < 100; ++draw) {
      ScriptedRandom random{static_cast<double>(draw)};
      wins += Tools::Roll(tc.chance);
    }
    EXPECT_EQ(wins, tc.winningDraws);
  }
  ScriptedRandom random{30, 31};
  EXPECT_TRUE(Tools::Roll(30.0f));
  EXPECT_FALSE(Tools::Roll(30.0f));
}

TEST(Tools, IntegerRangesExcludeTheUpperBound) {
  {
    ScriptedRandom none{};
    EXPECT_EQ(Tools::Random(3, 3), 3);  // no draw needed
  }
  Tools::SeedRandom(7);
  std::set<int> zeroTwo, mirrored, listPicks;
  const std::array<int, 3> list{10, 20, 30};
  for (int i = 0; i < 300; ++i) {
    zeroTwo.insert(Tools::Random(0, 2));
    // With reversed bounds it is still the second argument that is left out: 5, 4 and 3 can come
    // up, 2 cannot.
    mirrored.insert(Tools::Random(5, 2));
    listPicks.insert(Tools::Roll(list));
    // The distance between these bounds does not fit into an int, so it has to be computed in a
    // wider type.
    const int wide = Tools::Random(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
  EXPECT_EQ(zeroTwo, (std::set<int>{0, 1}));
  EXPECT_EQ(mirrored, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(listPicks, (std::set<int>{10, 20, 30}));
  std::vector<int> empty;
  EXPECT_THROW(Tools::Roll(empty), std::out_of_range);
}

TEST(Tools, FloatRangesIncludeBothBounds) {
  {
    ScriptedRandom random{1.0, 0.0, 2.0, 1.5};
    EXPECT_EQ(Tools::Random(0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Tools::Random(0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Tools::Random(2.0f), 2.0f);
    EXPECT_EQ(Tools::Random(2.0f, 1.0f), 1.5f);  // reversed bounds draw from [1, 2]
  }
  Tools::SeedRandom(11);
  for (int i = 0; i < 1000; ++i) {
    // Neither bound is exact in binary, so scaling a draw into the range could round just past an
    // end. The result must still stay within both.
    const float v = Tools::Random(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
  }
}

TEST(Tools, SeededGeneratorGivesTheSameSequenceEverywhere) {
  RandomGenerator generator(42);
  std::vector<int> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(generator.Range(0, 100));
  // These numbers pin down both the generator and the way a draw is mapped to a range. Changing
  // either alters every seeded sequence.
  EXPECT_EQ(draws, (std::vector<int>{8, 37, 68, 92, 99, 76}));
}

namespace {
struct Weighted : IWeightedItem {
  float chance;
  explicit Weighted(float c) : chance(c) {}
  float GetChance() const override { return chance; }
};
}  // namespace

TEST(Tools, WeightedRandomWalksTheChancesAndFallsThroughToTheLast) {
  const std::vector<Weighted> items{Weighted(1.0f), Weighted(0.0f), Weighted(3.0f)};
  struct Case {
    double draw;
    int index;
  };
  // The chances 1, 0 and 3 cover [0, 1), nothing, and [1, 4). A draw of 1.0 therefore skips index
  // 1 and lands on 2, and a draw of 4.0, the full sum, falls through to the last index.
  for (const Case tc : {Case{0.0, 0}, Case{0.999, 0}, Case{1.0, 2}, Case{3.5, 2}, Case{4.0, 2}}) {
    SCOPED_TRACE(tc.draw);
    ScriptedRandom random{tc.draw};
    EXPECT_EQ(Tools::WeightedRandom(items), tc.index);
  }
  // The draw lands on the sum: the last index even with chance 0.
  std::vector<std::shared_ptr<GenericWeightedItem<int>>> shared;
  for (float c : {2.0f, 0.0f}) {
    shared.push_back(std::make_shared<GenericWeightedItem<int>>());
    shared.back()->chance = c;
  }
  ScriptedRandom random{2.0, 0.0};
  EXPECT_EQ(Tools::WeightedRandom(shared), 1);
  // An empty list has no valid index, so callers must check for -1 before using the result.
  EXPECT_EQ(Tools::WeightedRandom(std::vector<const IWeightedItem*>{}), -1);
}

TEST(Tools, ShuffleExchangesDrawnIndicesFromTheBack) {
  std::vector<std::string> one{"only"};
  {
    ScriptedRandom none{};
    Tools::Shuffle(one);
  }
  EXPECT_EQ(one, std::vector<std::string>{"only"});

  std::vector<char> abc{'a', 'b', 'c'};
  {
    // Starting from a, b, c, the first swap gives c, b, a and the second gives b, c, a.
    ScriptedRandom random{0, 0};  // swap 0 with 2, then 0 with 1
    Tools::Shuffle(abc);
  }
  EXPECT_EQ(abc, (std::vector<char>{'b', 'c', 'a'}));

  Tools::SeedRandom(3);
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> v{0, 1, 2};
    Tools::Shuffle(v);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    // 6000 shuffles over 6 orders make 1000 each on average. The margin of 150 is about five
    // standard deviations, wide enough for chance but not for a biased shuffle.
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

TEST(Tools, SwapChecksItsIndices) {
  std::vector<int> v{1, 2, 3};
  // Swap works in place and returns the same vector, so calls can be chained.
  EXPECT_EQ(&Tools::Swap(v, 0, 2), &v);
  EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
  EXPECT_THROW(Tools::Swap(v, 0, 3), std::out_of_range);
  EXPECT_THROW(Tools::Swap(v, -1, 0), std::out_of_range);
}

TEST(Tools, GuidsAreGroupedLowerCaseHex) {
  // The fixed 4 and the group [89ab] are the version and variant digits of a random (version 4)
  // UUID.
  const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  const std::string a = Tools::GenerateGUID(), b = Tools::GenerateGUID();
  EXPECT_TRUE(std::regex_match(a, shape)) << a;
  EXPECT_NE(a, b);
}

namespace {
struct Part {
  int value = 0;
};
// A record holding a shared part, so that its plain copy would share it.
struct Assembly {
  std::shared_ptr<Part> part = std::make_shared<Part>();
  std::shared_ptr<Assembly> Clone() const {
    // The new Assembly already owns a Part of its own, so only the value is copied and the two
    // objects share nothing.
    auto copy = std::make_shared<Assembly>();
    copy->part->value = part->value;
    return copy;
  }
};
}  // namespace

TEST(Tools, ListCopiesShareOrDuplicateTheElements) {
  std::vector<std::shared_ptr<Assembly>> list{std::make_shared<Assembly>(), std::make_shared<Assembly>()};
  list[0]->part->value = 5;

  auto shallow = Tools::ShallowCopyList(list);
  // Shared pointers compare by address, so equality here means that both lists hold the very same
  // objects.
  EXPECT_EQ(shallow, list);

  auto deep = Tools::DeepCopyList(list);
  ASSERT_EQ(deep.size(), 2u);
  EXPECT_EQ(deep[0]->part->value, 5);
  deep[0]->part->value = 9;
  EXPECT_EQ(list[0]->part->value, 5);
  EXPECT_NE(deep[1]->part, list[1]->part);

  // A null element cannot be cloned. The whole copy is refused instead of returning a list with a
  // gap.
  list.push_back(nullptr);
  EXPECT_THROW(Tools::DeepCopyList(list), std::invalid_argument);

  auto record = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  auto copy = ObjectCopier::DeepCopy(record);
  copy->push_back(3);
  EXPECT_EQ(record->size(), 2u);
  EXPECT_EQ(ObjectCopier::DeepCopy(std::shared_ptr<Part>()), nullptr);
}

TEST(Tools, CenterPosition) {
  EXPECT_EQ(Tools::GetCenterPosition({Vector3(0, 0, 0), Vector3(2, 4, 6)}), Vector3(1, 2, 3));
  // An empty list gives the origin, so there is no division by a count of zero.
  EXPECT_EQ(Tools::GetCenterPosition({}), Vector3(0, 0, 0));
}

TEST(Tools, IsEqualStringIgnoresLetterCase) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // Letter case is ignored beyond ASCII as well, but accents still count. Bytes that are not valid
  // UTF-8 equal only themselves: a lone \xc3 does not match the full character that starts with
  // it.
  for (const Case tc : {Case{"Potion", "pOTION", true}, Case{"Potion", "Potions", false}, Case{"", "", true},
                        Case{"a", "", false}, Case{"Äther", "äTHER", true}, Case{"Łódź", "ŁÓDŹ", true},
                        Case{"ΣΟΦΙΑ", "σοφια", true}, Case{"ЁЛКА", "ёлка", true}, Case{"ä", "a", false},
                        Case{"\xff", "\xff", true}, Case{"\xc3", "\xc3\xa4", false}}) {
    SCOPED_TRACE(std::string(tc.a) + " / " + tc.b);
    EXPECT_EQ(Tools::IsEqualString(tc.a, tc.b), tc.equal);
  }
}

TEST(Tools, TimeStampKeepsAllWholeHours) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // Hours are not split into days: 90061 s is 25 h, 1 min and 1 s. A negative time puts one sign
  // in front of the whole text.
  for (const Case tc : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3661, "01:01:01"}, Case{90061, "25:01:01"},
                        Case{360000, "100:00:00"}, Case{-5, "-00:00:05"}}) {
    EXPECT_EQ(Tools::ToTimeStampString(tc.seconds), tc.text);
  }
}

TEST(Tools, CheckIntComparesByOperator) {
  struct Case {
    int i;
    int op;
    int j;
    bool result;
  };
  // The operator is kept as an int so that values outside the enum can be tried too; 6 and -1 give
  // false even for equal operands.
  for (const Case tc : {Case{3, 0, 3, true}, Case{3, 1, 3, false}, Case{2, 2, 3, true}, Case{3, 3, 3, true},
                        Case{3, 4, 3, false}, Case{3, 5, 3, true}, Case{4, 5, 3, true}, Case{3, 6, 3, false},
                        Case{3, -1, 3, false}}) {
    SCOPED_TRACE(tc.op);
    EXPECT_EQ(ValCompareHelper::CheckInt(tc.i, static_cast<ValCompare>(tc.op), tc.j), tc.result);
  }
}

namespace {
enum class Grade { plain, fine, odd };
}  // namespace
template <>
struct Orv::Common::EnumTexts<Grade> {
  // The three kinds of entry matter: fine has a description, plain has only a name, and odd is
  // left out, so its text falls back to its number, 2.
  static constexpr EnumText<Grade> entries[] = {{Grade::plain, "plain"}, {Grade::fine, "fine", "Finely made"}};
};

TEST(Tools, EnumDescriptionFallsBackToTheName) {
  EXPECT_EQ(EnumsHelperExtension::ToDescription(Grade::fine), "Finely made");
  EXPECT_EQ(EnumsHelperExtension::ToDescription(Grade::plain), "plain");
  EXPECT_EQ(EnumsHelperExtension::ToDescription(Grade::odd), "2");
}
