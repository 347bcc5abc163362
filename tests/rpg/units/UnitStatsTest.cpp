/*
 * Pins the arithmetic and side effects of UnitStats: how a stat is read, how HP and MP move, and
 * how a template fills the base record. A stat starts in data and is combined with the equipment,
 * passive and status-effect changes when a getter runs, so the tests write those fields directly
 * and read the result at once. Getters differ in which layers they read, where they floor and
 * whether low HP adds to them. Templates act through InitData, run by the first world step or
 * called by hand, and random rolls come from ScriptedRandom in the order listed.
 */
#include <cmath>
#include <limits>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Runner.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Tags.h"
#include "framework/services/CombatTextFactory.h"
#include "rpg/units/EnemyUnitStatsTemplate.h"
#include "rpg/units/HeroUnitStatsTemplate.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::RpgFixture;
using Orv::Testing::ScriptedRandom;

namespace {

class UnitStatsTest : public RpgFixture {
 protected:
  UnitStats& MakeUnit() {
    auto& go = GameObject::Create("Unit");
    // The anchors are added before UnitStats, so they are already on the object when the stats
    // component arrives.
    go.AddComponent<AreaPoints>();
    return go.AddComponent<UnitStats>();
  }
  // A unit at full health with a large pool, so that the low-HP rule stays out of the way.
  UnitStats& Healthy() {
    UnitStats& u = MakeUnit();
    u.data.maxHp = u.data.hp = 100.0f;
    return u;
  }
};

TEST_F(UnitStatsTest, LayeredAttackFollowsTheWrittenOrder) {
  UnitStats& u = Healthy();
  u.data.atk = 20.0f;
  // The flat amounts cancel, 5 + 3 - 8 = 0, so the attack before the percentage stays 20. The
  // bonus of 10 is what the layers add over the base: 30 - 20.
  u.equipmentStatChange.atk = 5.0f;
  u.equipmentStatChange.atkMult = 50.0f;
  u.passiveStatChange.atk = 3.0f;
  u.statusEffectsStatChange.atk = -8.0f;
  EXPECT_EQ(u.GetAtk(), 30.0f);  // floor(20 x 1.5)
  EXPECT_EQ(u.GetAtkBonus(), 10.0f);
  // At 24 of 100 HP the low-HP percentage is taken from the 30 already reached, which adds 15;
  // taken from the base of 20 it would add 10.
  u.data.atkMultLowHp = 50.0f;
  u.data.hp = 24.0f;
  EXPECT_EQ(u.GetAtk(), 45.0f);  // floor(30 + 15)

  // +10, +20 and -10: the factor is 1.1999999 in 32-bit arithmetic, so 23.999998 floors to 23.
  UnitStats& v = Healthy();
  v.data.atk = 20.0f;
  v.equipmentStatChange.atkMult = 10.0f;
  v.passiveStatChange.atkMult = 20.0f;
  v.statusEffectsStatChange.atkMult = -10.0f;
  EXPECT_EQ(v.GetAtk(), 23.0f);
}

TEST_F(UnitStatsTest, LowHpIsBelowAQuarterStrictly) {
  struct Case {
    float hp, maxHp;
    bool low;
  };
  // The limit is a quarter of the maximum, and equality does not count: 24 < 25 is low, 25 < 25 is
  // not. With a maximum of 0 the comparison becomes 0 < 0, so such a unit is not low either.
  const Case cases[] = {{24, 100, true}, {25, 100, false}, {0.5f, 100, true}, {0, 0, false}};
  for (const Case& k : cases) {
    UnitStats& u = MakeUnit();
    u.data.hp = k.hp;
    u.data.maxHp = k.maxHp;
    u.data.armor = 3.0f;
    u.data.armorPlusLowHp = 7.0f;
    EXPECT_EQ(u.IsLowHp(), k.low) << k.hp << "/" << k.maxHp;
    EXPECT_EQ(u.GetArmor(), k.low ? 10.0f : 3.0f);
  }
}

TEST_F(UnitStatsTest, StunAndSleepStopSpeedOnlyFromStatusOrEquipment) {
  UnitStats& u = Healthy();
  u.data.spd = 12.0f;
  u.data.castSpd = 1.0f;
  u.equipmentStatChange.castSpd = 0.25f;
  u.statusEffectsStatChange.castSpd = 0.5f;
  EXPECT_EQ(u.GetCastSpd(), 1.75f);  // not floored
  u.passiveStatChange.stun = 1.0f;  // the passive layer does not stun
  EXPECT_FALSE(u.GetStun());
  EXPECT_EQ(u.GetSpd(), 12.0f);
  u.statusEffectsStatChange.sleep = 1.0f;
  EXPECT_EQ(u.GetSpd(), 0.0f);
  EXPECT_EQ(u.GetCastSpd(), 0.0f);
  // Sleep is cleared first, or it would hold the speed at 0 and hide what the equipment stun does.
  u.statusEffectsStatChange.sleep = 0.0f;
  u.equipmentStatChange.stun = 1.0f;
  EXPECT_EQ(u.GetSpd(), 0.0f);
  // A cancelled flag (a negative count in the other layer) is not in effect.
  u.statusEffectsStatChange.stun = -1.0f;
  EXPECT_FALSE(u.GetStun());
}

// Speed stays within 0 and the highest speed however its layers add up, so that one unit cannot
// stop every other gauge in a battle.
TEST_F(UnitStatsTest, SpeedStaysWithinItsBound) {
  UnitStats& u = Healthy();
  const float inf = std::numeric_limits<float>::infinity();
  // The rows cover a huge base, an infinite base, a huge percentage, a negative base and an
  // infinity scaled by minus infinity. 150 lies within the bound and must come through unchanged.
  for (auto [spd, mult, expected] : std::initializer_list<std::tuple<float, float, float>>{
           {1e30f, 0.0f, kMaxSpeed}, {inf, 0.0f, kMaxSpeed}, {12.0f, 1e30f, kMaxSpeed}, {-50.0f, 0.0f, 0.0f},
           {inf, -inf, 0.0f}, {150.0f, 0.0f, 150.0f}}) {
    u.data.spd = spd;
    u.equipmentStatChange.spdMult = mult;
    EXPECT_EQ(u.GetSpd(), expected) << spd << " x " << mult;
  }
}

TEST_F(UnitStatsTest, FlagsReadTheirOwnLayers) {
  UnitStats& u = Healthy();
  // First strike from a status effect alone is ignored; the passive layer is what turns it on
  // here.
  u.statusEffectsStatChange.firstStrike = 1.0f;
  EXPECT_FALSE(u.GetFirst());
  u.passiveStatChange.firstStrike = 1.0f;
  EXPECT_TRUE(u.GetFirst());
  // The sum of these two would be 2 - 5 = -3 and read as no counter; taking the larger, 2, keeps
  // the flag on.
  u.equipmentStatChange.counter = 2.0f;
  u.statusEffectsStatChange.counter = -5.0f;
  EXPECT_TRUE(u.GetCounter());  // the largest layer, not the sum
  EXPECT_FALSE(u.GetBurstLicense());
  u.data.burstLicense = 1.0f;
  EXPECT_TRUE(u.GetBurstLicense());
}

// Each plain getter floors the sum of its own field over the base and the three layers.
TEST_F(UnitStatsTest, EachPlainGetterReadsItsOwnField) {
  using Getter = float (UnitStats::*)() const;
  // Each stat is named by id so that Find can reach the same field in all four records. A getter
  // wired to another field would miss the amounts written for its row.
  const std::pair<Getter, StatSlotId> cases[] = {
      {&UnitStats::GetAccuracy, StatSlotId::accuracy},
      {&UnitStats::GetLuck, StatSlotId::luck},
      {&UnitStats::GetFireRes, StatSlotId::fireRes},
      {&UnitStats::GetIceRes, StatSlotId::iceRes},
      {&UnitStats::GetLightningRes, StatSlotId::lightningRes},
      {&UnitStats::GetWaterRes, StatSlotId::waterRes},
      {&UnitStats::GetWindRes, StatSlotId::windRes},
      {&UnitStats::GetEarthRes, StatSlotId::earthRes},
      {&UnitStats::GetFireMult, StatSlotId::fireMult},
      {&UnitStats::GetIceMult, StatSlotId::iceMult},
      {&UnitStats::GetLightningMult, StatSlotId::lightningMult},
      {&UnitStats::GetWaterMult, StatSlotId::waterMult},
      {&UnitStats::GetWindMult, StatSlotId::windMult},
      {&UnitStats::GetEarthMult, StatSlotId::earthMult},
      {&UnitStats::GetPoisonRes, StatSlotId::poisonRes},
      {&UnitStats::GetBurnRes, StatSlotId::burnRes},
      {&UnitStats::GetSilenceRes, StatSlotId::silenceRes},
      {&UnitStats::GetConfuseRes, StatSlotId::confuseRes},
      {&UnitStats::GetCharmRes, StatSlotId::charmRes},
      {&UnitStats::GetSleepRes, StatSlotId::sleepRes},
      {&UnitStats::GetStunRes, StatSlotId::stunRes},
      {&UnitStats::GetBlindRes, StatSlotId::blindRes},
      {&UnitStats::GetSlowRes, StatSlotId::slowRes},
      {&UnitStats::GetStatRes, StatSlotId::statRes},
      {&UnitStats::GetDefensePlus, StatSlotId::defensePlus},
      {&UnitStats::GetVampiricMult, StatSlotId::vampiricMult},
      {&UnitStats::GetItemCastSpeed, StatSlotId::itemCastSpeed},
      {&UnitStats::GetItemPotency, StatSlotId::itemPotency},
      {&UnitStats::GetNerfPlusDuration, StatSlotId::nerfPlusDuration},
      {&UnitStats::GetBuffPlusDuration, StatSlotId::buffPlusDuration},
      {&UnitStats::GetNerfResist, StatSlotId::nerfResist},
      {&UnitStats::GetHealMult, StatSlotId::healMult},
      {&UnitStats::GetMpMinusMult, StatSlotId::mpMinusMult},
      {&UnitStats::GetHpMultAfterKill, StatSlotId::hpMultAfterKill},
      {&UnitStats::GetMpMultAfterKill, StatSlotId::mpMultAfterKill},
      {&UnitStats::GetHpMultAfterBattle, StatSlotId::hpMultAfterBattle},
      {&UnitStats::GetMpMultAfterBattle, StatSlotId::mpMultAfterBattle},
      {&UnitStats::GetHpPerHit, StatSlotId::hpPerHit},
      {&UnitStats::GetMpPerHit, StatSlotId::mpPerHit},
      {&UnitStats::GetAtkMultLowHp, StatSlotId::atkMultLowHp},
      {&UnitStats::GetMagMultLowHp, StatSlotId::magMultLowHp},
      {&UnitStats::GetSpdMultLowHp, StatSlotId::spdMultLowHp},
      {&UnitStats::GetArmorPlusLowHp, StatSlotId::armorPlusLowHp},
      {&UnitStats::GetSpiritPlusLowHp, StatSlotId::spiritPlusLowHp},
      {&UnitStats::GetEvadePlusLowHp, StatSlotId::evadePlusLowHp},
      {&UnitStats::GetGoldMult, StatSlotId::goldMult},
      {&UnitStats::GetExpMult, StatSlotId::expMult},
  };
  for (auto [getter, id] : cases) {
    // A new unit for each row keeps earlier values from reaching a getter that reads the wrong
    // field and letting it pass.
    UnitStats& u = Healthy();
    *u.data.Find(id) = 1.5f;
    *u.equipmentStatChange.Find(id) = 1.0f;
    *u.passiveStatChange.Find(id) = 1.0f;
    *u.statusEffectsStatChange.Find(id) = 1.0f;
    EXPECT_EQ((u.*getter)(), 4.0f) << static_cast<int32_t>(id);  // floor(4.5)
  }
}

// The low-HP amounts go to their own stats: percents on attack, magic and speed, flat amounts on
// armour, spirit and evade.
TEST_F(UnitStatsTest, LowHpBonusesGoToTheirOwnStats) {
  UnitStats& u = Healthy();
  u.data.hp = 10.0f;
  // Equal bases of 10 with a different bonus for each stat make a mix-up visible: 10% gives 11,
  // 20% gives 12 and 30% gives 13.
  u.data.atk = u.data.mag = u.data.spd = 10.0f;
  u.data.atkMultLowHp = 10.0f;
  u.data.magMultLowHp = 20.0f;
  u.data.spdMultLowHp = 30.0f;
  u.data.armorPlusLowHp = 1.0f;
  u.data.spiritPlusLowHp = 2.0f;
  u.data.evadePlusLowHp = 3.0f;
  EXPECT_EQ(u.GetAtk(), 11.0f);
  EXPECT_EQ(u.GetMag(), 12.0f);
  EXPECT_EQ(u.GetSpd(), 13.0f);
  EXPECT_EQ(u.GetArmor(), 1.0f);
  EXPECT_EQ(u.GetSpirit(), 2.0f);
  EXPECT_EQ(u.GetEvade(), 3.0f);
}

// The status flags count from the status and equipment layers, never from the passive one.
TEST_F(UnitStatsTest, EachStatusFlagReadsItsOwnCount) {
  using Flag = bool (UnitStats::*)() const;
  const std::pair<Flag, StatSlotId> cases[] = {
      {&UnitStats::GetStun, StatSlotId::stun},         {&UnitStats::GetSleep, StatSlotId::sleep},
      {&UnitStats::GetSilence, StatSlotId::silence},   {&UnitStats::GetConfuse, StatSlotId::confuse},
      {&UnitStats::GetCharm, StatSlotId::charm},       {&UnitStats::GetGuard, StatSlotId::guard},
      {&UnitStats::GetAutoRaise, StatSlotId::autoRaise},
  };
  for (auto [flag, id] : cases) {
    // The passive count stays at 1 throughout, and the status count returns to 0 before equipment
    // is tried, so each true result has a single source.
    UnitStats& u = Healthy();
    *u.passiveStatChange.Find(id) = 1.0f;
    EXPECT_FALSE((u.*flag)()) << static_cast<int32_t>(id);
    *u.statusEffectsStatChange.Find(id) = 1.0f;
    EXPECT_TRUE((u.*flag)()) << static_cast<int32_t>(id);
    *u.statusEffectsStatChange.Find(id) = 0.0f;
    *u.equipmentStatChange.Find(id) = 1.0f;
    EXPECT_TRUE((u.*flag)()) << static_cast<int32_t>(id);
  }
}

TEST_F(UnitStatsTest, CritAddsBaseLuckAfterTheFloor) {
  UnitStats& u = Healthy();
  // floor(5 + 3) = 8, and half the base luck, 10 / 2 = 5, makes 13. Counting the 20 from equipment
  // as well would make 23.
  u.data.atkCrit = 5.0f;
  u.equipmentStatChange.atkCrit = 3.0f;
  u.data.luck = 10.0f;
  u.equipmentStatChange.luck = 20.0f;  // luck from equipment does not raise crits
  EXPECT_EQ(u.GetAtkCrit(), 13.0f);
  EXPECT_EQ(u.GetLuck(), 30.0f);
  u.data.luck = 3.0f;
  EXPECT_EQ(u.GetMagCrit(), 1.5f);  // the luck term is not floored
}

TEST_F(UnitStatsTest, ThornsReadsTheBaseValueAlone) {
  UnitStats& u = Healthy();
  u.data.atk = 10.0f;
  u.data.mag = 40.0f;
  // Thorns multiplies its base value by the larger of attack and magic: 0.5 x 40 = 20. Adding the
  // three layers of 3 would make it 9.5 x 40 = 380.
  u.data.thorns = 0.5f;
  u.equipmentStatChange.thorns = 3.0f;
  u.passiveStatChange.thorns = 3.0f;
  u.statusEffectsStatChange.thorns = 3.0f;
  EXPECT_EQ(u.GetThorns(), 20.0f);
  EXPECT_EQ(u.GetLargerOffensiveStat(), 40.0f);
}

TEST_F(UnitStatsTest, StoredHpAboveTheMaximumIsLoweredWithoutAnEvent) {
  UnitStats& u = Healthy();
  int events = 0;
  auto listening = u.OnHPChanged.Add([&] { ++events; });
  // GetHp is not a pure read: when the stored HP exceeds the maximum it writes the maximum back
  // into data.hp, and listeners are not told.
  u.data.hp = 120.0f;
  EXPECT_EQ(u.GetHp(), 100.0f);
  EXPECT_EQ(u.data.hp, 100.0f);
  // HP is floored when read, so 0.6 shows as 0 and already counts as dead.
  u.data.hp = 0.6f;
  EXPECT_TRUE(u.IsDead());
  EXPECT_EQ(u.GetHp(), 0.0f);
  EXPECT_EQ(events, 0);
}

TEST_F(UnitStatsTest, DirectHpAndMpChanges) {
  UnitStats& u = Healthy();
  u.data.maxMp = u.data.mp = 50.0f;
  int hpEvents = 0, mpEvents = 0;
  auto hpListening = u.OnHPChanged.Add([&] { ++hpEvents; });
  auto mpListening = u.OnMPChanged.Add([&] { ++mpEvents; });
  u.data.hp = 80.0f;
  // The argument is a fraction of the maximum, not of the current HP: 80 - 0.5 x 100 = 30, where
  // half of 80 would leave 40.
  u.UseHPPercentage(0.5f);
  EXPECT_EQ(u.data.hp, 30.0f);
  u.UseHPRaw(500.0f);
  EXPECT_EQ(u.data.hp, 0.0f);
  u.UseHPRaw(-1000.0f);  // healing stops at the maximum
  EXPECT_EQ(u.data.hp, 100.0f);
  u.data.mp = 10.7f;
  u.UseMPPercentage(0.1f);  // from the stored value: 10.7 - 5
  EXPECT_FLOAT_EQ(u.data.mp, 5.7f);
  u.UseMPRaw(2.0f);  // from GetMp(): floor(5.7) - 2
  EXPECT_EQ(u.data.mp, 3.0f);
  u.HealFull();
  EXPECT_EQ(u.data.mp, 50.0f);
  u.Kill();
  EXPECT_TRUE(u.IsDead());
  // The HP events come from one percentage change, two raw changes, HealFull and Kill. HealFull
  // raises one although HP is already full, and the direct writes to data raise none.
  EXPECT_EQ(hpEvents, 5);
  EXPECT_EQ(mpEvents, 3);
}

// Faults of the written rules, mended.
TEST_F(UnitStatsTest, DefenceFactorNeverDividesByZeroOrHeals) {
  struct Case {
    float armor, factor;
  };
  // The factor is 50 / (50 + armor) down to -49, where it is 50 / 1 = 50. At -50 the divisor would
  // be 0 and below that negative, which would turn damage into healing, so from there on the
  // factor is held at 100.
  const Case cases[] = {{0, 1.0f}, {50, 0.5f}, {-25, 2.0f}, {-49, 50.0f}, {-50, 100.0f}, {-80, 100.0f}};
  for (const Case& k : cases) {
    UnitStats& u = Healthy();
    u.data.armor = k.armor;
    u.data.spirit = k.armor;
    EXPECT_EQ(u.GetDef(), k.factor) << k.armor;
    EXPECT_EQ(u.GetMdef(), k.factor) << k.armor;
    EXPECT_GT(u.GetDef(), 0.0f);
  }
}

TEST_F(UnitStatsTest, NegativeMaximumHpClampsToZeroAndNegativeHpIsDead) {
  UnitStats& u = MakeUnit();
  u.data.maxHp = 10.0f;
  u.equipmentStatChange.maxHp = -30.0f;  // maximum -20
  u.data.hp = 5.0f;
  // The maximum of -20 lies below the floor of 0, so the floor has to win: 5 - 1 = 4 is above the
  // maximum, yet must end at 0 and not at -20.
  u.UseHPRaw(1.0f);
  EXPECT_EQ(u.data.hp, 0.0f);
  u.HealFull();  // the maximum itself is negative
  EXPECT_TRUE(u.IsDead());
  // NaN fails every ordered comparison, so a plain check for HP below 1 would call such a unit
  // alive. The value 0.99 shows that the limit is 1, not 0.
  for (float hp : {-0.5f, -1.0f, -5.0f, 0.99f, std::numeric_limits<float>::quiet_NaN()}) {
    u.data.hp = hp;
    EXPECT_TRUE(u.IsDead()) << hp;
  }
  u.data.hp = 1.0f;
  EXPECT_FALSE(u.IsDead());
}

TEST_F(UnitStatsTest, PermanentChangeRaisesTheBaseNotTheCurrentValues) {
  UnitStats& u = Healthy();
  // HP starts below the old maximum so that an unwanted heal would show: it must stay at 80 while
  // the maximum goes from 100 to 110.
  u.data.hp = 80.0f;
  StatChange c;
  c.maxHp = 10.0f;
  c.atkMult = 50.0f;  // percentages are not applied
  c.stun = 1.0f;
  c.fireMult = 5.0f;
  c.statRes = 4.0f;
  c.expMult = 2.0f;
  int expEvents = 0;
  auto listening = u.OnEXPChanged.Add([&] { ++expEvents; });
  u.ApplyPermanentStatChange(c);
  EXPECT_EQ(u.data.maxHp, 110.0f);
  EXPECT_EQ(u.data.hp, 80.0f);
  EXPECT_EQ(u.data.fireMult, 5.0f);
  EXPECT_EQ(u.data.statRes, 4.0f);
  EXPECT_EQ(u.data.expMult, 2.0f);
  EXPECT_EQ(u.GetAtk(), 0.0f);
  EXPECT_FALSE(u.GetStun());
  EXPECT_EQ(expEvents, 1);  // its experience step runs also for 0
}

TEST_F(UnitStatsTest, HeroTemplateFillsTheBaseAtTheRecordsLevel) {
  UnitStats& u = MakeUnit();
  // The template is assigned before the first step, since that step is what copies it into the
  // record.
  u.heroTemplate = &Asset<HeroUnitStatsTemplate>("SwordHero");
  world.Step(Runner::kFrame);  // InitData before the first frame
  EXPECT_EQ(u.data.level, 1.0f);
  EXPECT_EQ(u.data.maxHp, 50.0f);
  EXPECT_EQ(u.data.hp, 50.0f);
  EXPECT_EQ(u.data.atk, 12.0f);
  EXPECT_EQ(u.data.accuracy, 95.0f);
  EXPECT_EQ(u.data.luck, 2.0f);
  EXPECT_EQ(u.data.defense, 50.0f);  // kept at its default

  UnitStats& saved = MakeUnit();
  saved.heroTemplate = u.heroTemplate;
  saved.data.level = 4.0f;
  saved.data.maxHp = 999.0f;
  // The flag marks a record that already holds its values, so the step leaves the 999 alone.
  // InitStats, called directly, recomputes from the template in spite of the flag: 65 at level 4
  // against 50 at level 1.
  saved.alreadyInitialized = true;
  world.Step(Runner::kFrame);
  EXPECT_EQ(saved.data.maxHp, 999.0f);
  saved.InitStats();  // at the record's level 4
  EXPECT_EQ(saved.data.maxHp, 65.0f);
}

TEST_F(UnitStatsTest, EnemyTemplateFillsTheBaseAtTheFloorLevel) {
  // The level root must exist before the unit first asks for its level, because that answer is
  // kept.
  MakeLevelRoot(2);
  UnitStats& u = MakeUnit();
  u.enemyTemplate = &Asset<EnemyUnitStatsTemplate>("SlimeStats");
  ScriptedRandom random{0};  // the gold roll keeps the full amount
  // The gold roll is drawn inside this call, so the scripted number has to be in place before it.
  u.InitData();
  EXPECT_EQ(u.enemyLevel(), 2.0f);
  EXPECT_EQ(u.data.level, 2.0f);
  EXPECT_EQ(u.data.exp, 18.0f);      // 12 x 1.5
  EXPECT_EQ(u.data.gold, 120.0f);    // 60 x 2
  EXPECT_EQ(u.data.maxHp, 56.0f);    // 14 x 4
  EXPECT_EQ(u.data.hp, 56.0f);
  EXPECT_EQ(u.data.mp, 30.0f);
  EXPECT_EQ(u.data.atk, 12.0f);      // 120 / 10
  EXPECT_EQ(u.data.mag, 6.0f);       // 120 / 20
  EXPECT_EQ(u.data.spd, 5.5f);       // 11 x 0.5
  EXPECT_EQ(u.data.accuracy, 90.0f);
  EXPECT_EQ(u.data.fireRes, -50.0f);
  EXPECT_FLOAT_EQ(u.data.thorns, 0.1f);
  EXPECT_EQ(u.data.atkCrit, 0.0f);  // not copied from an enemy template
}

// Each unit settles its level on first use: u keeps 3 after a root appears, v is made later and
// takes the root's 7, and w has the override flag set, so its own 4 beats the root's 9.
TEST_F(UnitStatsTest, EnemyLevelIsResolvedOnceAndFallsBackToTheFixedValue) {
  UnitStats& u = MakeUnit();
  u.overrideEnemyLevelValue = 3.0f;
  EXPECT_EQ(u.enemyLevel(), 3.0f);  // no "RootLevel" root
  auto& root = MakeLevelRoot(7);
  EXPECT_EQ(u.enemyLevel(), 3.0f);  // the cache is never cleared
  UnitStats& v = MakeUnit();
  EXPECT_EQ(v.enemyLevel(), 7.0f);
  root.floorLevel = 9;
  UnitStats& w = MakeUnit();
  w.overrideEnemyLevel = true;
  w.overrideEnemyLevelValue = 4.0f;
  EXPECT_EQ(w.enemyLevel(), 4.0f);
}

TEST_F(UnitStatsTest, NeitherTemplateKeepsAFreshRecord) {
  UnitStats& u = MakeUnit();
  world.Step(Runner::kFrame);
  EXPECT_EQ(u.GetMaxHp(), 1.0f);
  EXPECT_EQ(u.GetSpd(), 1.0f);
  EXPECT_EQ(u.GetAccuracy(), 100.0f);
}

TEST_F(UnitStatsTest, FleeRollsAgainstRateAndLuck) {
  UnitStats& u = Healthy();
  u.data.luck = 4.0f;  // 70 + 4 x 2.5 = 80
  // A roll equal to the chance succeeds: 80 passes against 80 and 81 fails. One number per call is
  // enough here; a displayed word would need two more for its placement.
  ScriptedRandom random{80, 81};
  EXPECT_TRUE(u.CalculateFlee());
  EXPECT_FALSE(u.CalculateFlee());
}

// The roll's word appears over the unit's body anchor, in the plain colour.
TEST_F(UnitStatsTest, FleeShowsItsWordAtTheBody) {
  // The factory below refers to this prefab by name. Its wordText label is what the test reads the
  // word and colour back from.
  world.RegisterPrefab("Words", [](GameObject& go) {
    go.AddComponent<RectTransform>();
    auto& text = go.AddComponent<Orv::Common::CombatText>();
    text.wordText = &GameObject::Create("Word", &go.transform()).AddComponent<Label>();
  });
  auto& camera = GameObject::Create("Camera");
  camera.SetTag(Orv::Common::Tags::mainCamera);
  camera.AddComponent<Camera>();
  camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Orv::Common::CombatTextFactory>().combatTextTemplate = "Words";

  auto& go = GameObject::Create("Unit");
  auto& points = go.AddComponent<AreaPoints>();
  auto& body = GameObject::Create("Body", &go.transform());
  body.transform().SetPosition({2.0f, 1.0f, 0.0f});
  points.body = body.transform();
  UnitStats& u = go.AddComponent<UnitStats>();
  u.data.maxHp = u.data.hp = 100.0f;
  u.data.luck = 4.0f;
  // The expected place is the body anchor in viewport coordinates, taken from the same camera. The
  // zero offsets scripted below leave each word exactly there.
  const Vector3 at = Camera::main()->WorldToViewportPoint(body.transform().position());

  ScriptedRandom random{80, 0, 0, 81, 0, 0};  // each roll, then the word's two placement offsets
  ASSERT_TRUE(u.CalculateFlee());
  ASSERT_FALSE(u.CalculateFlee());
  const auto words = world.FindObjectsOfType<Orv::Common::CombatText>();
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0]->wordText->text, "Flee");
  EXPECT_EQ(words[1]->wordText->text, "Flee Failed");
  for (auto* word : words) {
    EXPECT_EQ(word->wordText->color, word->None);
    EXPECT_EQ(word->GetComponent<RectTransform>()->anchorMin, Vector2(at.x, at.y));
  }
}

}  // namespace
