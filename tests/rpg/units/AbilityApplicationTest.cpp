/*
 * Pins down how an ability changes its target and its owner, mostly by calling ApplyAbility on the
 * target with scripted random draws and then reading HP, MP, the returned DamageData and the
 * recorded combat texts. The scripted draws must follow the order in which the code rolls: hit,
 * critical, variance, with the first one or two absent for some kinds of ability. Later tests
 * cover the regain after a battle and the status resistance checks, which use the same units and
 * recorder. Expected numbers are exact floats, so base values and multipliers are chosen to make
 * each rule visible on its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/services/CombatText.h"
#include "rpg/units/UnitStats.h"
#include "tests/rpg/units/BattleUnitFixture.h"
#include "tests/support/framework/CombatTextRecorder.h"
#include "tests/support/framework/ScriptedRandom.h"

using namespace Orv::Rpg;
using Orv::Common::CombatTextMode;
using Orv::Engine::Connection;
using Orv::Testing::CombatTextRecorder;
using Orv::Testing::PlainAbility;
using Orv::Testing::ScriptedRandom;
using Id = AbilityAttributeSlotId;
using Where = AreaPointsLocation;

namespace {

class AbilityApplicationTest : public Orv::Testing::BattleUnitFixture {
 protected:
  // Leaves the ability type at the fixture's default, which is resolved as an attack: hit,
  // critical, variance. The amount is drawn between the computed value and that value times
  // `variance`, so the default of 1 leaves a single possible result.
  AbilitySlot Attack(float base, float variance = 1.0f) {
    return Ability([=](PlainAbility& a) {
      a.abilityAttributeSlots = {Row(Id::baseValue, base)};
      a.variance = variance;
    });
  }
  AbilitySlot Spell(float base, ElementType element = ElementType::none) {
    return Ability([=](PlainAbility& a) {
      a.abilityAttributeSlots = {Row(Id::baseValue, base)};
      a.abilityType = AbilityType::magic;
      a.elementType = element;
    });
  }
  // One shown text: what it says, its mode and that it stands at `unit`'s anchor.
  void ExpectText(const CombatTextRecorder::Text& shown, const std::string& text, CombatTextMode mode, UnitStats& unit,
                  Where where) {
    EXPECT_EQ(shown.text, text);
    EXPECT_EQ(shown.mode, mode) << text;
    EXPECT_EQ(shown.at, texts().ViewportOf(Anchor(unit, where))) << text;
  }
  // Creates the recorder on first use and keeps it for the rest of the test. Texts shown before
  // the first call are not recorded, and the after-battle test relies on that. Tests that need the
  // texts script their draws through this recorder instead of a separate ScriptedRandom.
  CombatTextRecorder& texts() {
    if (!m_texts) m_texts = std::make_unique<CombatTextRecorder>(world);
    return *m_texts;
  }

 private:
  std::unique_ptr<CombatTextRecorder> m_texts;
};

TEST_F(AbilityApplicationTest, HitRollAgainstAccuracyMinusEvade) {
  struct Case {
    float accuracy, evade;
    int draw;
    bool miss;
  };
  // An attack misses when the draw is greater than accuracy minus evade. With 100 - 5 = 95, a draw
  // of 95 still hits and 96 misses. At 5 - 5 = 0 a draw of 0 hits, while at 0 - 5 = -5 even 0
  // misses.
  const Case cases[] = {{100, 5, 95, false}, {100, 5, 96, true}, {5, 5, 0, false},
                        {5, 5, 1, true},     {0, 5, 0, true},    {0, 0, 0, false}};
  const AbilitySlot attack = Attack(10.0f);
  for (const Case& c : cases) {
    UnitStats& owner = Unit();
    UnitStats& target = Unit();
    owner.data.accuracy = c.accuracy;
    target.data.evade = c.evade;
    ScriptedRandom random({static_cast<double>(c.draw), 99, 10});  // hit, critical, variance
    const DamageData hit = target.ApplyAbility(attack, owner, false);
    EXPECT_EQ(hit.miss, c.miss) << c.accuracy << " - " << c.evade << " drawing " << c.draw;
    EXPECT_EQ(hit.val, c.miss ? 0.0f : 10.0f);
    EXPECT_EQ(target.data.hp, c.miss ? 100.0f : 90.0f);
  }
}

// Remaining() is checked after most blocks so that a roll that is skipped shows up as a leftover
// draw, even where the resulting damage would be the same.
TEST_F(AbilityApplicationTest, EachKindDrawsItsRollsInOrder) {
  UnitStats& owner = Unit();
  owner.data.accuracy = 10.0f;
  owner.data.atkCrit = 90.0f;  // an attack's critical reads this, a spell's the magic one
  owner.data.magCrit = 30.0f;
  {
    // Hit 5 <= 10, critical 50 <= 90, then the variance of the doubled amount. Drawn the other
    // way round the 50 would miss.
    UnitStats& target = Unit();
    ScriptedRandom random({5, 50, 20});
    const DamageData hit = target.ApplyAbility(Attack(10.0f), owner, false);
    EXPECT_FALSE(hit.miss);
    EXPECT_TRUE(hit.crit);
    EXPECT_EQ(hit.val, 20.0f);
    EXPECT_EQ(random.Remaining(), 0u);
  }
  {
    UnitStats& target = Unit();
    ScriptedRandom random({50, 10});  // a spell never rolls to hit: critical (50 > 30), variance
    // The draw of 50 lies between the two critical chances, 30 for magic and 90 for attacks. A
    // spell that read atkCrit by mistake would turn critical here and take 20 HP instead of 10.
    EXPECT_FALSE(target.ApplyAbility(Spell(10.0f), owner, false).crit);
    EXPECT_EQ(target.data.hp, 90.0f);
    EXPECT_EQ(random.Remaining(), 0u);
  }
  {
    // An attack that heals rolls no hit and meets no armour, but still rolls its critical.
    UnitStats& target = Unit();
    target.data.hp = 50.0f;
    target.data.armor = 50.0f;
    // The 50 is under the attack critical of 90, so 10 doubles to 20 and HP goes from 50 to 70.
    // Armour of 50 would have halved that to 10, so 70 also proves that armour was skipped.
    ScriptedRandom random({50, 20});
    const DamageData heal = target.ApplyAbility(Ability([](PlainAbility& a) {
                                                  a.abilityAttributeSlots = {Row(Id::baseValue, 10.0f)};
                                                  a.isHeal = true;
                                                }),
                                                owner, false);
    EXPECT_TRUE(heal.crit);
    EXPECT_EQ(target.data.hp, 70.0f);
    EXPECT_EQ(random.Remaining(), 0u);
  }
  const struct {
    const char* what;
    AbilitySlot slot;
  } varianceOnly[] = {
      {"percentage", Ability([](PlainAbility& a) { a.abilityAttributeSlots = {Row(Id::percValue, 10.0f)}; })},
      {"buff", Ability([](PlainAbility& a) {
         a.abilityAttributeSlots = {Row(Id::baseValue, 10.0f)};
         a.abilityType = AbilityType::buff;
       })},
      {"move", Ability([](PlainAbility& a) {
         a.abilityAttributeSlots = {Row(Id::baseValue, 10.0f)};
         a.abilityType = AbilityType::move;
       })},
  };
  for (const auto& c : varianceOnly) {
    // Maximum and current HP differ on purpose. A damaging percentage is taken from the current
    // 100; a share of the maximum 200 would come out near 20 instead of 9.
    UnitStats& target = Unit(200.0f);
    target.data.hp = 100.0f;
    // 10 percent of 100 HP is 9.999999 in 32 bits (0.01 x 10 is 0.099999994): the variance
    // range is that amount and the value floors to 9.
    const bool share = std::string(c.what) == "percentage";
    ScriptedRandom random({share ? double(100.0f * (10.0f * 0.01f)) : 10.0});
    const DamageData hit = target.ApplyAbility(c.slot, owner, false);
    EXPECT_EQ(hit.val, share ? 9.0f : 10.0f) << c.what;
    EXPECT_FALSE(hit.crit) << c.what;
    EXPECT_EQ(random.Remaining(), 0u) << c.what;
  }
  {
    // A consumable buff takes the spell path: a critical roll, then the variance.
    const AbilitySlot tonic = Ability(
        [](PlainAbility& a) {
          a.abilityAttributeSlots = {Row(Id::baseValue, 10.0f)};
          a.abilityType = AbilityType::buff;
        },
        ItemType::Consumable);
    UnitStats& target = Unit();
    // Draws 99 first because an item slot of type Consumable sends the buff through a critical
    // roll, unlike the plain buff above, which consumes its variance draw and nothing else.
    ScriptedRandom random({99, 10});
    EXPECT_EQ(target.ApplyAbility(tonic, owner, false).val, 10.0f);
  }
}

// Armour and spirit both scale damage by 100 / (100 + 2 x defence), and resistance by (100 -
// resistance) / 100. Armour 25 turns 30 into 20, and fire resistance -50 turns 20 into 30. The
// shown number drops its fraction: spirit 10 gives 16.67, shown as "16".
TEST_F(AbilityApplicationTest, DefenceAndElementsWithTheirWords) {
  struct Case {
    const char* what;
    bool attack;
    float base, armor, spirit, fireRes;
    double variance;  // the amount the variance range collapses to (variance 1)
    std::string number;
    std::string word;  // empty for none
    CombatTextMode wordMode;
  };
  // Spirit 15 removes about 23 percent of the damage and earns "Blocked", while spirit 10 removes
  // about 17 percent and earns no word, so a small reduction stays silent. Elemental words follow
  // the resistance instead, as the weakness table in ElementTables shows.
  const Case cases[] = {
      {"armour 25 blocks a plain attack", true, 30, 25, 0, 0, 30.0f * (100.0f / 150.0f), "20", "Blocked",
       CombatTextMode::Blocked},
      {"fire resistance -50", false, 20, 0, 0, -50, 30, "30", "Fatal", CombatTextMode::Fatal},
      {"fire resistance -25", false, 20, 0, 0, -25, 25, "25", "Weakness", CombatTextMode::Weakness},
      {"fire resistance 20", false, 25, 0, 0, 20, 20, "20", "Blocked", CombatTextMode::Blocked},
      {"spirit 15", false, 20, 0, 15, 0, 20.0f * (100.0f / 130.0f), "15", "Blocked", CombatTextMode::Blocked},
      {"spirit 10 is no block", false, 20, 0, 10, 0, 20.0f * (100.0f / 120.0f), "16", "", CombatTextMode::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitStats& owner = Unit();
    UnitStats& target = Unit();
    target.data.armor = c.armor;
    target.data.spirit = c.spirit;
    target.data.fireRes = c.fireRes;
    texts().Clear();
    // An attack needs the extra leading 0 for its hit roll. Without it the 99 meant for the
    // critical would be taken as the hit roll and every later draw would shift by one.
    if (c.attack) texts().Script({0, 99, c.variance});
    else texts().Script({99, c.variance});
    const AbilitySlot slot = c.attack ? Attack(c.base) : Spell(c.base, ElementType::fire);
    target.ApplyAbility(slot, owner, true);
    const auto shown = texts().Texts();
    ASSERT_EQ(shown.size(), c.word.empty() ? 1u : 2u);
    // The number comes first, at the body, and the word follows at the bottom point, so the two
    // texts stand at different anchors.
    ExpectText(shown[0], c.number, CombatTextMode::HPMinus, target, Where::body);
    if (!c.word.empty()) ExpectText(shown[1], c.word, c.wordMode, target, Where::bottom);
  }
}

TEST_F(AbilityApplicationTest, ResistancesAndBoostsBeyondTheRangeTakeEverythingButNeverHeal) {
  struct Case {
    float fireRes, fireMult;
  };
  // Unclamped, resistance 150 would give 20 x (1 - 1.5) = -10, and a boost of -150 would do the
  // same. HP starts at 50 of 100 so that such a negative hit would be visible as healing rather
  // than hidden by the maximum.
  for (const Case& c : {Case{150, 0}, Case{100, 0}, Case{0, -150}}) {
    UnitStats& owner = Unit();
    UnitStats& target = Unit(100.0f);
    target.data.hp = 50.0f;
    target.data.fireRes = c.fireRes;
    owner.data.fireMult = c.fireMult;
    ScriptedRandom random({99, 0});
    EXPECT_EQ(target.ApplyAbility(Spell(20.0f, ElementType::fire), owner, false).val, 0.0f);
    EXPECT_EQ(target.data.hp, 50.0f) << "resistance " << c.fireRes << ", boost " << c.fireMult;
  }
}

TEST_F(AbilityApplicationTest, ElementTables) {
  UnitStats& u = Unit();
  const std::pair<ElementType, float UnitStatsData::*> res[] = {
      {ElementType::fire, &UnitStatsData::fireRes},   {ElementType::ice, &UnitStatsData::iceRes},
      {ElementType::lightning, &UnitStatsData::lightningRes}, {ElementType::water, &UnitStatsData::waterRes},
      {ElementType::wind, &UnitStatsData::windRes},   {ElementType::earth, &UnitStatsData::earthRes}};
  const std::pair<ElementType, float UnitStatsData::*> mult[] = {
      {ElementType::fire, &UnitStatsData::fireMult},   {ElementType::ice, &UnitStatsData::iceMult},
      {ElementType::lightning, &UnitStatsData::lightningMult}, {ElementType::water, &UnitStatsData::waterMult},
      {ElementType::wind, &UnitStatsData::windMult},   {ElementType::earth, &UnitStatsData::earthMult}};
  // Gives each of the twelve fields its own value, 1 to 6 for resistances and 7 to 12 for boosts,
  // then reads them back in the same order. Two swapped elements, or a resistance read as a boost,
  // would therefore fail.
  float v = 1.0f;
  for (const auto& [element, field] : res) u.data.*field = v++;
  for (const auto& [element, field] : mult) u.data.*field = v++;
  v = 1.0f;
  for (const auto& [element, field] : res) EXPECT_EQ(u.GetElementalResistance(element), v++);
  for (const auto& [element, field] : mult) EXPECT_EQ(UnitStats::GetElementalBoost(u, element), v++);
  EXPECT_EQ(u.GetElementalResistance(ElementType::none), 0.0f);
  // A value outside the enum must fall through to 0, as ElementType::none does for the resistance.
  EXPECT_EQ(UnitStats::GetElementalBoost(u, static_cast<ElementType>(42)), 0.0f);

  struct Weak {
    float r;
    bool resisted;
    DamageWeakness word;
  };
  // `resisted` wins over the resistance value, so even -26 reads as blocked. Otherwise a positive
  // resistance is blocked, 0 is none, anything below 0 down to -25 is weakness, and below -25 is
  // fatal. The -25 and -26 rows mark that border.
  const Weak words[] = {{5, false, DamageWeakness::blocked},  {0, true, DamageWeakness::blocked},
                        {0, false, DamageWeakness::none},     {-25, false, DamageWeakness::weakness},
                        {-1, false, DamageWeakness::weakness}, {-26, false, DamageWeakness::fatal},
                        {-26, true, DamageWeakness::blocked}};
  for (const Weak& w : words) {
    u.data.iceRes = w.r;
    EXPECT_EQ(u.GetElementalDamageWeakness(ElementType::ice, w.resisted), w.word) << w.r << " " << w.resisted;
  }
}

TEST_F(AbilityApplicationTest, MissShowsMissAndStillPaysTheMpPartAndPerHitRegains) {
  const AbilitySlot slot = Ability([](PlainAbility& a) {
    a.abilityAttributeSlots = {Row(Id::baseValue, 10.0f), Row(Id::baseValueMP, 5.0f)};
  });
  for (const bool miss : {true, false}) {
    SCOPED_TRACE(miss ? "miss" : "hit");
    UnitStats& owner = Unit(100.0f, "Owner");
    owner.data.hp = 50.0f;
    owner.data.mp = 10.0f;
    // With accuracy 0 the scripted first draw alone decides the outcome: 0 hits and 1 misses.
    // Everything else is equal between the two passes.
    owner.data.accuracy = 0.0f;
    owner.data.vampiricMult = 50.0f;
    owner.data.hpPerHit = 3.0f;
    owner.data.mpPerHit = 2.0f;
    UnitStats& target = Unit(100.0f, "Target");
    target.data.atk = 10.0f;
    target.data.thorns = 0.5f;
    texts().Clear();
    texts().Script({miss ? 1.0 : 0.0, 99, 10});
    const DamageData hit = target.ApplyAbility(slot, owner, true);
    EXPECT_EQ(hit.miss, miss);
    // The MP part is applied whether or not the hit lands: 50 - 5 = 45 in both passes.
    EXPECT_EQ(target.data.mp, 45.0f);
    const auto shown = texts().Texts();
    if (miss) {
      EXPECT_EQ(target.data.hp, 100.0f);
      // The owner ends at 53 in both passes, here as 50 + 3 and in the hit case as 50 + 5 + 3 - 5.
      // HP alone cannot tell them apart, so the list of texts below carries the real check.
      EXPECT_EQ(owner.data.hp, 53.0f) << "per-hit regain only: no vampiric heal, no thorns";
      ASSERT_EQ(shown.size(), 4u);
      ExpectText(shown[0], "5", CombatTextMode::MPMinus, target, Where::body);
      ExpectText(shown[1], "Miss", CombatTextMode::None, target, Where::body);
      ExpectText(shown[2], "3", CombatTextMode::HPPlus, owner, Where::body);
      ExpectText(shown[3], "2", CombatTextMode::MpPlus, owner, Where::body);
    } else {
      EXPECT_EQ(target.data.hp, 90.0f);
      EXPECT_EQ(owner.data.hp, 53.0f) << "+5 vampiric, +3 per hit, -5 thorns";
      ASSERT_EQ(shown.size(), 6u);
      // The order of texts is the order of effects: vampiric heal to the owner, MP loss, HP loss,
      // per-hit regains, and thorns last. Vampiric heal is 50 percent of the 10 dealt, and thorns
      // return 0.5 x the target's atk of 10.
      ExpectText(shown[0], "5", CombatTextMode::HPPlus, owner, Where::body);
      ExpectText(shown[1], "5", CombatTextMode::MPMinus, target, Where::body);
      ExpectText(shown[2], "10", CombatTextMode::HPMinus, target, Where::body);
      ExpectText(shown[3], "3", CombatTextMode::HPPlus, owner, Where::body);
      ExpectText(shown[4], "2", CombatTextMode::MpPlus, owner, Where::body);
      ExpectText(shown[5], "5", CombatTextMode::HPMinus, owner, Where::body);
    }
    EXPECT_EQ(owner.data.mp, 12.0f);
  }
}

// Listeners run while the ability is still being resolved, so code that reacts to HP or MP changes
// sees these intermediate states. The owner is already healed by the drain before the target has
// lost HP.
TEST_F(AbilityApplicationTest, ListenersSeeTheOwnersRegainAndTheMpPartBeforeTheHit) {
  UnitStats& owner = Unit(100.0f, "Owner");
  owner.data.hp = 50.0f;
  owner.data.vampiricMult = 100.0f;
  owner.data.hpPerHit = 1.0f;
  UnitStats& target = Unit(100.0f, "Target");
  std::vector<std::string> order;
  // The connections must be held in variables for the length of the test, since each one keeps its
  // listener attached. Recording the owner's HP in the entry separates the drain (50 to 60) from
  // the per-hit regain (60 to 61).
  Connection a = owner.OnHPChanged.Add([&] { order.push_back("owner HP " + std::to_string(int(owner.data.hp))); });
  Connection b = target.OnMPChanged.Add([&] { order.push_back("target MP"); });
  Connection c = target.OnHPChanged.Add([&] { order.push_back("target HP"); });
  {
    ScriptedRandom random({0, 99, 10});
    target.ApplyAbility(Ability([](PlainAbility& p) {
                          p.abilityAttributeSlots = {Row(Id::baseValue, 10.0f), Row(Id::baseValueMP, 1.0f)};
                        }),
                        owner, false);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"owner HP 60", "target MP", "target HP", "owner HP 61"}));

  // Only an attack drains life: a spell pays the per-hit regain alone.
  order.clear();
  {
    ScriptedRandom random({99, 10});
    target.ApplyAbility(Spell(10.0f), owner, false);
  }
  // The spell has no MP row, so no "target MP" entry appears, and the owner rises by the single
  // per-hit point from 61 to 62.
  EXPECT_EQ(order, (std::vector<std::string>{"target HP", "owner HP 62"}));
}

// Neither ability has attribute rows, so both amounts are 0. The recorder isn't cleared between
// the two calls; the check for an empty list after the buff is what makes the single text
// afterwards belong to the nerf.
TEST_F(AbilityApplicationTest, ZeroBuffShowsNothingZeroNerfShowsItsZero) {
  UnitStats& owner = Unit();
  UnitStats& target = Unit();
  texts().Script({0.0});
  target.ApplyAbility(Ability([](PlainAbility& a) { a.abilityType = AbilityType::buff; }), owner, true);
  EXPECT_TRUE(texts().Texts().empty());
  // A nerf rolls a critical before its variance, so it needs one draw more than the buff.
  texts().Script({99, 0.0});
  target.ApplyAbility(Ability([](PlainAbility& a) { a.abilityType = AbilityType::nerf; }), owner, true);
  const auto shown = texts().Texts();
  ASSERT_EQ(shown.size(), 1u);
  ExpectText(shown[0], "0", CombatTextMode::HPMinus, target, Where::body);
}

TEST_F(AbilityApplicationTest, PercentageHealsReadMaxHpAndTheHealBonus) {
  const AbilitySlot heal = Ability([](PlainAbility& a) {
    a.abilityAttributeSlots = {Row(Id::percValue, 25.0f)};
    a.abilityType = AbilityType::heal;
    a.isHeal = true;
  });
  struct Case {
    float hp, healMult, after;
  };
  // The heal is 25 percent of the maximum 200, which is 50, whatever the current HP: 20 becomes
  // 70, and 199 stops at 200. A heal bonus of 10 on the owner makes it 55, so 20 becomes 75.
  for (const Case& c : {Case{20, 0, 70}, Case{199, 0, 200}, Case{20, 10, 75}}) {
    UnitStats& owner = Unit();
    owner.data.healMult = c.healMult;
    UnitStats& target = Unit(200.0f);
    target.data.hp = c.hp;
    // The scripted draw stays 50 even in the row with the heal bonus, because the bonus multiplies
    // the amount after it is drawn.
    ScriptedRandom random({50.0});  // the variance alone
    const DamageData hit = target.ApplyAbility(heal, owner, false);
    EXPECT_TRUE(hit.isHeal);
    EXPECT_EQ(target.data.hp, c.after) << c.hp << " with heal bonus " << c.healMult;
  }
}

TEST_F(AbilityApplicationTest, CriticalDoublesBeforeTheVarianceAndAMissIsNeverCritical) {
  UnitStats& owner = Unit();
  owner.data.atkCrit = 100.0f;
  UnitStats& target = Unit();
  {
    ScriptedRandom random({0, 0, 30});  // the variance range is [20, 30]: doubled first
    const DamageData hit = target.ApplyAbility(Attack(10.0f, 1.5f), owner, false);
    EXPECT_TRUE(hit.crit);
    EXPECT_EQ(hit.val, 30.0f);
  }
  // Accuracy -1 makes even a draw of 0 miss. The critical draw of 0 would succeed against a chance
  // of 100, so the miss is what keeps the result from being critical.
  owner.data.accuracy = -1.0f;
  {
    ScriptedRandom random({0, 0, 15});  // [10, 15]: not doubled
    const DamageData hit = target.ApplyAbility(Attack(10.0f, 1.5f), owner, false);
    EXPECT_TRUE(hit.miss);
    EXPECT_FALSE(hit.crit);
  }
}

// percValueMP is a fraction, unlike percValue, which counts in percent: 0.1 here means a tenth of
// the maximum 50 MP, so 5. Writing 10 for ten percent would ask for ten times the maximum.
TEST_F(AbilityApplicationTest, MpPercentageIsAFractionOfMaxMpAndAlwaysShows) {
  UnitStats& owner = Unit();
  UnitStats& target = Unit();
  texts().Script({99, 0.0});
  target.ApplyAbility(Ability([](PlainAbility& a) {
                        a.abilityType = AbilityType::magic;
                        a.abilityAttributeSlots = {Row(Id::percValueMP, 0.1f)};
                      }),
                      owner, false);
  EXPECT_EQ(target.data.mp, 45.0f);
  const auto shown = texts().Texts();
  ASSERT_EQ(shown.size(), 1u) << "only the MP part shows without combat texts";
  ExpectText(shown[0], "5", CombatTextMode::MPMinus, target, Where::body);

  // A healing spell restores it.
  texts().Clear();
  texts().Script({99, 0.0});
  target.ApplyAbility(Ability([](PlainAbility& a) {
                        a.abilityType = AbilityType::heal;
                        a.isHeal = true;
                        a.abilityAttributeSlots = {Row(Id::baseValueMP, 3.0f)};
                      }),
                      owner, false);
  EXPECT_EQ(target.data.mp, 48.0f);
}

TEST_F(AbilityApplicationTest, KillRegainsOnlyForAUnitAliveBeforeTheHit) {
  struct Case {
    const char* what;
    float targetHp;
    TargetType targetType;
    float ownerHpAfter, ownerMpAfter;
  };
  // The regain is a percentage of the owner's maximum: 10 percent of 300 HP gives 100 + 30 = 130,
  // and 10 percent of 50 MP gives 10 + 5 = 15. A share of current HP would give 110. The target
  // must have been above 0 HP before the hit, and the ability must not be aimed at dead allies.
  const Case cases[] = {
      {"a kill", 5, TargetType::enemy, 130, 15},
      {"a target already dead", 0, TargetType::enemy, 100, 10},
      {"an ability aimed at dead allies", 5, TargetType::allyDead, 100, 10},
      {"no kill", 50, TargetType::enemy, 100, 10},
  };
  for (const Case& c : cases) {
    UnitStats& owner = Unit(300.0f);
    owner.data.hp = 100.0f;
    owner.data.mp = 10.0f;
    owner.data.hpMultAfterKill = 10.0f;
    owner.data.mpMultAfterKill = 10.0f;
    UnitStats& target = Unit();
    target.data.hp = c.targetHp;
    ScriptedRandom random({0, 99, 10});
    target.ApplyAbility(Ability([&](PlainAbility& a) {
                          a.abilityAttributeSlots = {Row(Id::baseValue, 10.0f)};
                          a.targetType = c.targetType;
                        }),
                        owner, false);
    EXPECT_EQ(owner.data.hp, c.ownerHpAfter) << c.what;
    EXPECT_EQ(owner.data.mp, c.ownerMpAfter) << c.what;
  }
}

TEST_F(AbilityApplicationTest, ThornsAnswerOnlyHarmfulAbilitiesFromOthers) {
  struct Case {
    const char* what;
    AbilityType type;
    bool isHeal;
    bool self;
    float ownerHpAfter;
    std::vector<double> draws;
  };
  // Thorns return the thorns fraction of the target's atk: 0.2 x 40 = 8, leaving the owner at 92.
  // The spell row gives 92 as well, so atk is read there too; mag would return 5 and leave 95.
  // Heals and buffs provoke nothing.
  const Case cases[] = {
      {"an attack", AbilityType::attack, false, false, 92, {0, 99, 10}},
      {"a spell", AbilityType::magic, false, false, 92, {99, 10}},
      {"a nerf", AbilityType::nerf, false, false, 92, {99, 10}},
      {"a heal", AbilityType::heal, true, false, 100, {99, 10}},
      {"a buff", AbilityType::buff, false, false, 100, {10}},
      {"an attack on oneself", AbilityType::attack, false, true, 90, {0, 99, 10}},
  };
  for (const Case& c : cases) {
    UnitStats& owner = Unit();
    // In the self case both references name one unit, so it also carries the thorns. It loses the
    // 10 of the attack and stays at 90; answering itself would take 8 more.
    UnitStats& target = c.self ? owner : Unit();
    target.data.thorns = 0.2f;
    target.data.atk = 40.0f;
    target.data.mag = 25.0f;
    ScriptedRandom random({});
    for (double d : c.draws) random.Push(d);
    target.ApplyAbility(Ability([&](PlainAbility& a) {
                          a.abilityAttributeSlots = {Row(Id::baseValue, 10.0f)};
                          a.abilityType = c.type;
                          a.isHeal = c.isHeal;
                        }),
                        owner, false);
    EXPECT_EQ(owner.data.hp, c.ownerHpAfter) << c.what;
  }
}

TEST_F(AbilityApplicationTest, ConsumablesTakeThePotencyAndHealsTheHealBonus) {
  UnitStats& owner = Unit();
  owner.data.itemPotency = 50.0f;
  owner.data.healMult = 10.0f;
  UnitStats& target = Unit();
  target.data.hp = 10.0f;
  target.data.spirit = 50.0f;   // no defence against a heal
  target.data.fireRes = 50.0f;  // nor an element
  const AbilitySlot potion = Ability(
      [](PlainAbility& a) {
        a.abilityAttributeSlots = {Row(Id::baseValue, 20.0f)};
        a.abilityType = AbilityType::heal;
        a.elementType = ElementType::fire;
        a.isHeal = true;
      },
      ItemType::Consumable);
  {
    // The draw is the plain base of 20, since potency and heal bonus are applied after the
    // variance. Had spirit 50 or fire resistance 50 counted, each would have halved the heal.
    ScriptedRandom random({99, 20});
    EXPECT_EQ(target.ApplyAbility(potion, owner, false).val, 33.0f);  // 20 x 1.5 x 1.1
  }
  EXPECT_EQ(target.data.hp, 43.0f);

  // A bomb meets the spirit, takes the potency and no heal bonus: 20 x 0.5 x 1.5.
  const AbilitySlot bomb = Ability(
      [](PlainAbility& a) {
        a.abilityAttributeSlots = {Row(Id::baseValue, 20.0f)};
        a.abilityType = AbilityType::buff;
      },
      ItemType::Bombs);
  {
    // Defence comes before the variance, so the draw is already 20 x 0.5 = 10, and the potency
    // then raises it to 15. The bomb is harmful although its ability type is buff: HP falls from
    // 43 to 28.
    ScriptedRandom random({99, 10});
    EXPECT_EQ(target.ApplyAbility(bomb, owner, false).val, 15.0f);
  }
  EXPECT_EQ(target.data.hp, 28.0f);
}

TEST_F(AbilityApplicationTest, AfterBattleRegainIsFlat) {
  UnitStats& hero = Unit(100.0f);
  hero.data.hp = 50.0f;
  hero.data.mp = 10.0f;
  hero.data.hpMultAfterBattle = 15.0f;
  hero.data.mpMultAfterBattle = 4.0f;
  hero.AfterBattleHeal();
  EXPECT_EQ(hero.data.hp, 65.0f);
  // The MP line is what proves the regain is flat: 4 percent of the maximum 50 would add 2, not 4.
  // The HP line would read 65 either way, because the maximum is 100.
  EXPECT_EQ(hero.data.mp, 14.0f);
  const auto shown = texts().Texts();
  EXPECT_TRUE(shown.empty()) << "the recorder came after the heal";
  hero.data.hpMultAfterBattle = 200.0f;
  hero.AfterBattleHeal();
  EXPECT_EQ(hero.data.hp, 100.0f);
  // The text shows the full regain of 200 although HP could rise by just 35 before reaching its
  // maximum of 100.
  EXPECT_EQ(texts().Words(), (std::vector<std::string>{"200", "4"}));
}

TEST_F(AbilityApplicationTest, StatusResistanceTestsHarmfulPartsInOrder) {
  UnitStats& u = Unit();
  {
    u.data.stunRes = 100.0f;
    StatChange stunAndSlow;
    stunAndSlow.stun = 1.0f;
    stunAndSlow.spdMult = -20.0f;
    texts().Script({});  // immune: no roll, and the speed cut is never tested
    // CheckStatusResistance returns true when the status may take hold and false when it is
    // refused. IsStatusResisted, tested below, answers the other way round: true means resisted.
    EXPECT_FALSE(u.CheckStatusResistance(stunAndSlow));
    const auto shown = texts().Texts();
    ASSERT_EQ(shown.size(), 1u);
    ExpectText(shown[0], "Immune", CombatTextMode::StatusNerf, u, Where::bottom);
  }
  struct Case {
    float resistance;
    int draw;
    bool resisted;
    const char* word;
  };
  // A draw at or below the resistance resists, so 50 resists on 50 and fails on 51, and even
  // resistance 0 resists a draw of 0. Called directly, this method says "Resist" at 150; the
  // "Immune" text above came through CheckStatusResistance.
  const Case cases[] = {{0, 0, true, "Resist"}, {0, 1, false, "Silence"}, {150, 99, true, "Resist"},
                        {50, 50, true, "Resist"}, {50, 51, false, "Silence"}};
  for (const Case& c : cases) {
    texts().Clear();
    texts().Script({static_cast<double>(c.draw)});
    EXPECT_EQ(u.IsStatusResisted("Silence", c.resistance), c.resisted) << c.resistance << " drawing " << c.draw;
    EXPECT_EQ(texts().Words(), std::vector<std::string>{c.word});
  }
  StatChange silenceAndDown;
  silenceAndDown.silence = 1.0f;
  silenceAndDown.atk = -5.0f;
  silenceAndDown.spd = 3.0f;  // a raise is not harmful and is not tested
  texts().Clear();
  texts().Script({50, 50});
  EXPECT_TRUE(u.CheckStatusResistance(silenceAndDown));
  EXPECT_EQ(texts().Words(), (std::vector<std::string>{"Silence", "Down"}));
  texts().Clear();
  // The silence passes and shows its label, but the attack cut is then resisted, which refuses the
  // whole change. One resisted part is enough, even after an earlier part was announced as
  // successful.
  texts().Script({50, 0});
  EXPECT_FALSE(u.CheckStatusResistance(silenceAndDown));
  EXPECT_EQ(texts().Words(), (std::vector<std::string>{"Silence", "Resist"}));

  // Every harmful part, each with its label and resistance.
  struct Part {
    float StatChange::*field;
    float value;
    float UnitStatsData::*resistance;
    const char* label;
  };
  // Several fields share a resistance: both speed fields use slowRes, and the four attack and
  // magic fields use statRes with the one label "Down". A negative accuracy change counts as
  // blinding. A new harmful field needs a row here to be covered.
  const Part parts[] = {{&StatChange::silence, 1, &UnitStatsData::silenceRes, "Silence"},
                        {&StatChange::confuse, 1, &UnitStatsData::confuseRes, "Confuse"},
                        {&StatChange::charm, 1, &UnitStatsData::charmRes, "Charm"},
                        {&StatChange::sleep, 1, &UnitStatsData::sleepRes, "Sleep"},
                        {&StatChange::stun, 1, &UnitStatsData::stunRes, "Stun"},
                        {&StatChange::accuracy, -1, &UnitStatsData::blindRes, "Blind"},
                        {&StatChange::spdMult, -1, &UnitStatsData::slowRes, "Slow"},
                        {&StatChange::spd, -1, &UnitStatsData::slowRes, "Slow"},
                        {&StatChange::atkMult, -1, &UnitStatsData::statRes, "Down"},
                        {&StatChange::atk, -1, &UnitStatsData::statRes, "Down"},
                        {&StatChange::magMult, -1, &UnitStatsData::statRes, "Down"},
                        {&StatChange::mag, -1, &UnitStatsData::statRes, "Down"}};
  for (const Part& p : parts) {
    UnitStats& v = Unit();
    // At resistance 100 the part is refused without a roll, hence the empty script. At 0 a draw of
    // 1 is enough to let it through, and exactly one label shows that no other part was tested.
    v.data.*p.resistance = 100.0f;
    StatChange change;
    change.*p.field = p.value;
    texts().Clear();
    texts().Script({});
    EXPECT_FALSE(v.CheckStatusResistance(change)) << p.label;
    v.data.*p.resistance = 0.0f;
    texts().Clear();
    texts().Script({1});
    EXPECT_TRUE(v.CheckStatusResistance(change)) << p.label;
    EXPECT_EQ(texts().Words(), std::vector<std::string>{p.label});
  }
}

}  // namespace
