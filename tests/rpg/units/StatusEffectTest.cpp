/*
 * Follows a status from its data, through a slot on a unit, to its end: how long it lasts, what it
 * takes or heals, what removes it and which stats it changes. Status creates the data, and Started
 * ties it to a caster and runs Init on the target, which works out the duration bounds and the
 * slip amount. After that the turn ticks age the slot, StatusTick reports when slip is due, and
 * ApplySlipDmg changes the target's HP. Dispel rolls are scripted, so each expected number of
 * turns follows from the listed draws. The last test loads the same data from JSON.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "rpg/items/StatusEffectItemAttribute.h"
#include "rpg/units/StatusEffect.h"
#include "rpg/units/StatusSlot.h"
#include "rpg/units/UnitStats.h"
#include "tests/rpg/units/BattleUnitFixture.h"
#include "tests/support/framework/CombatTextRecorder.h"
#include "tests/support/framework/ScriptedRandom.h"

using namespace Orv::Rpg;
using Orv::Common::CombatTextMode;
using Orv::Testing::PlainAbility;
using Orv::Testing::ScriptedRandom;

namespace {

class StatusEffectTest : public Orv::Testing::BattleUnitFixture {
 protected:
  StatusEffect& Status(StatusEffectCategory category = StatusEffectCategory::nerf,
                       StatusEffectType type = StatusEffectType::magic) {
    auto& s = *m_statuses.emplace_back(std::make_unique<StatusEffect>());
    // The size is read after the new status has been added, so the names start at Status1 and do
    // not repeat within a test.
    s.name = "Status" + std::to_string(m_statuses.size());
    s.statusEffectCategory = category;
    s.statusType = type;
    return s;
  }
  // A slot of `status` from `caster` started on `target`.
  static StatusSlot Started(const StatusEffect& status, UnitStats& caster, UnitStats& target) {
    StatusSlot slot(&status, &Battler(caster));
    // Init needs the target because its resistances shape the result. Stats set on either unit
    // after this call would not be in the slot's bounds.
    slot.Init(target);
    return slot;
  }

 private:
  // Each status has its own allocation, so the references handed out by Status stay valid when the
  // vector grows.
  std::vector<std::unique_ptr<StatusEffect>> m_statuses;
};

TEST_F(StatusEffectTest, BoundsScaleByTheCastersPlusAndTheTargetsResistance) {
  struct Case {
    const char* what;
    StatusEffectCategory category;
    float nerfPlus, buffPlus, nerfResist;
    float min, max;
  };
  // Bonus and resistance are summed before they scale the bounds of 4 and 6: the nerf gets 1 + 0.5
  // - 0.25 = 1.25, so 5 and 7.5. Multiplying them one after the other would give 4.5 and 6.75. A
  // buff uses only its own bonus, 1.2, and a category that is neither keeps its bounds unchanged.
  const Case cases[] = {
      {"a nerf", StatusEffectCategory::nerf, 50, 0, 25, 5, 7.5f},
      {"a buff ignores the nerf resistance", StatusEffectCategory::buff, 50, 20, 25, 4.8f, 7.2f},
      {"a nerf on full nerf resistance", StatusEffectCategory::nerf, 0, 0, 100, 0, 0},
      {"another category", static_cast<StatusEffectCategory>(7), 50, 50, 50, 4, 6},
  };
  for (const Case& c : cases) {
    StatusEffect& status = Status(c.category);
    status.minDuration = 4.0f;
    status.maxDuration = 6.0f;
    UnitStats& caster = Unit();
    caster.data.nerfPlusDuration = c.nerfPlus;
    caster.data.buffPlusDuration = c.buffPlus;
    UnitStats& target = Unit();
    target.data.nerfResist = c.nerfResist;
    const StatusSlot slot = Started(status, caster, target);
    EXPECT_FLOAT_EQ(slot.minDuration, c.min) << c.what;
    EXPECT_FLOAT_EQ(slot.maxDuration, c.max) << c.what;
    EXPECT_FALSE(slot.done);
  }
  // Bounds of 0 end the status on its first tick, even a tick of nothing.
  StatusEffect& status = Status();
  UnitStats& target = Unit();
  target.data.nerfResist = 100.0f;
  StatusSlot slot = Started(status, Unit(), target);
  slot.Tick(0.0f);
  EXPECT_TRUE(slot.done);
}

TEST_F(StatusEffectTest, UnitTurnStatusEndsBetweenItsBoundsByTheDispelRoll) {
  StatusEffect& status = Status();
  status.minDuration = 2.0f;
  status.maxDuration = 4.0f;
  status.durationDispellChance = 50.0f;
  UnitStats& target = Unit();
  struct Case {
    std::vector<double> draws;  // one roll per action from the second to the third
    int endsAfter;
  };
  // A roll up to the chance of 50 ends the status and 51 does not. There is no roll on the first
  // action, below the minimum of 2, and none on the fourth, where the maximum ends it anyway.
  const Case cases[] = {{{51, 51}, 4}, {{50}, 2}, {{51, 0}, 3}};
  for (const Case& c : cases) {
    StatusSlot slot = Started(status, Unit(), target);
    ScriptedRandom random({});
    for (double d : c.draws) random.Push(d);
    int actions = 0;
    // The limit keeps a status that never ends from hanging the test.
    while (!slot.done && actions < 10) {
      slot.UnitTurnTick();
      slot.DefaultTurnTick(0.5f);  // a unit-turn status ignores battle time
      ++actions;
    }
    EXPECT_EQ(actions, c.endsAfter);
    // No draw may be left over, which proves that rolls happen on just the actions listed.
    EXPECT_EQ(random.Remaining(), 0u);
  }
  // With the default chance of 100 a status ends at its minimum.
  StatusEffect& sure = Status();
  sure.minDuration = 2.0f;
  sure.maxDuration = 4.0f;
  StatusSlot slot = Started(sure, Unit(), target);
  // One draw is enough for two actions, since the first one is still below the minimum. 99 is
  // within the chance of 100.
  ScriptedRandom random({99});
  slot.UnitTurnTick();
  slot.UnitTurnTick();
  EXPECT_TRUE(slot.done);
}

TEST_F(StatusEffectTest, DefaultTurnStatusCountsBattleTimeAndNoTickStatusNeverEnds) {
  StatusEffect& timed = Status();
  timed.statusTick = StatusEffectTick::defaultTurn;
  // With equal bounds there is no stretch in which a dispel roll could happen, so this test needs
  // no scripted draws.
  timed.minDuration = timed.maxDuration = 0.5f;  // one second of battle at game speed 1
  StatusEffect& lasting = Status();
  lasting.statusTick = StatusEffectTick::none;
  UnitStats& target = Unit();
  StatusSlot a = Started(timed, Unit(), target);
  StatusSlot b = Started(lasting, Unit(), target);
  int ticks = 0;
  while (!a.done && ticks < 1000) {
    // Both slots get both kinds of tick. The timed one must count battle time only: if unit turns
    // counted too, it would end on the first pass.
    a.UnitTurnTick();
    a.DefaultTurnTick(0.01f);
    b.UnitTurnTick();
    b.DefaultTurnTick(0.01f);
    ++ticks;
  }
  EXPECT_EQ(ticks, 51) << "0.01 added 50 times stays below 0.5";
  EXPECT_FALSE(b.done);
  // A status without a tick does not even gather duration, so it cannot end later by its bounds.
  EXPECT_EQ(b.duration, 0.0f);
}

TEST_F(StatusEffectTest, PoisonSlipFollowsTheWorkedExampleOncePerFiftyTicks) {
  StatusEffect& poison = Status(StatusEffectCategory::nerf, StatusEffectType::poison);
  poison.baseSlipDmg = 10.0f;
  UnitStats& caster = Unit();
  caster.data.earthMult = 20.0f;
  UnitStats& target = Unit(100.0f);
  target.data.earthRes = 50.0f;
  target.data.poisonRes = 50.0f;
  StatusSlot slot = Started(poison, caster, target);
  // The slip amount was set by Init from baseSlipDmg, so the slot already counts as one that deals
  // slip damage.
  EXPECT_TRUE(slot.IsSlipDmg());
  EXPECT_EQ(slot.GetElementType(), ElementType::earth);
  std::vector<int> hits;
  for (int tick = 1; tick <= 160; ++tick)
    if (slot.StatusTick(0.01f)) {
      // StatusTick only reports that a hit is due, and applying it is up to the caller. HP goes
      // from 100 to 98.5, then from 98 to 96.5, then from 96 to 94.5.
      target.ApplySlipDmg(slot, false);
      hits.push_back(tick);
    }
  // The float sum of 0.01 reaches the threshold of 0.5 on the 51st tick, then every 50.
  EXPECT_EQ(hits, (std::vector<int>{51, 101, 151}));
  // 10 x 1.2 = 12, minus 6, minus 3, halved: 1.5 a hit. Each hit starts from the whole HP, so
  // three hits leave 94.5 rather than 95.5.
  EXPECT_EQ(target.data.hp, 94.5f);
}

TEST_F(StatusEffectTest, SlipAmountsWithTheirTexts) {
  // boost: the caster's for the status's element; elementRes and kindRes: the target's for the
  // element and for burn or poison.
  struct Case {
    const char* what;
    StatusEffectType type;
    bool isHeal;
    float slip, boost, elementRes, kindRes;
    float hpAfter;
    const char* number;
    CombatTextMode mode;
  };
  using T = StatusEffectType;
  // The amount is halved at the end, since it is applied twice a turn. For the burn, 20 loses 50%
  // to 10 and 50% again to 5, and half of that is 2.5 HP, shown as 2. A resistance beyond 100
  // stops at 0 instead of turning the damage into healing. The minimum of 1 applies to a small
  // hit, not to one that was cancelled.
  const Case cases[] = {
      {"a heal of 1 rounds its half up", T::regen, true, 1, 100, 100, 0, 51, "1", CombatTextMode::HPPlus},
      {"elements never touch a heal", T::regen, true, 10, 100, 100, 0, 55, "5", CombatTextMode::HPPlus},
      {"burn with its resistances", T::burn, false, 20, 0, 50, 50, 47.5f, "2", CombatTextMode::HPMinus},
      {"a burn resistance beyond 100 stops it", T::burn, false, 20, 0, 0, 150, 50, "0", CombatTextMode::HPMinus},
      {"fire resistance beyond 100 too", T::burn, false, 20, 0, 250, 0, 50, "0", CombatTextMode::HPMinus},
      {"a poison resistance beyond 100 too", T::poison, false, 20, 0, 0, 150, 50, "0", CombatTextMode::HPMinus},
      {"and a boost below -100", T::burn, false, 20, -150, 0, 0, 50, "0", CombatTextMode::HPMinus},
      {"a small hit is at least 1", T::magic, false, 0.5f, 0, 0, 0, 49, "1", CombatTextMode::HPMinus},
  };
  // Member pointers name the stats a status type looks at, so one loop can fill the right fields
  // for every case.
  struct Fields {
    float UnitStatsData::*boost;
    float UnitStatsData::*elementRes;
    float UnitStatsData::*kindRes;  // nullptr: none
  };
  const auto fieldsOf = [](T type) -> Fields {
    switch (type) {
      case T::burn:
        return {&UnitStatsData::fireMult, &UnitStatsData::fireRes, &UnitStatsData::burnRes};
      case T::poison:
        return {&UnitStatsData::earthMult, &UnitStatsData::earthRes, &UnitStatsData::poisonRes};
      case T::regen:
        // A heal has an element as well. The regen cases set its boost and resistance to 100 to
        // show that neither changes the amount.
        return {&UnitStatsData::waterMult, &UnitStatsData::waterRes, nullptr};
      default:
        // Types without an element get null pointers, and the checks below then leave both units
        // at their defaults.
        return {nullptr, nullptr, nullptr};
    }
  };
  Orv::Testing::CombatTextRecorder texts(world);
  for (const Case& c : cases) {
    StatusEffect& status = Status(StatusEffectCategory::nerf, c.type);
    // isHeal decides the direction here. The regen cases heal although their category is nerf.
    status.isHeal = c.isHeal;
    status.baseSlipDmg = c.slip;
    UnitStats& caster = Unit();
    UnitStats& target = Unit();
    // Half of the maximum leaves room both to heal and to lose HP.
    target.data.hp = 50.0f;
    const Fields f = fieldsOf(c.type);
    if (f.boost) caster.data.*f.boost = c.boost;
    if (f.elementRes) target.data.*f.elementRes = c.elementRes;
    if (f.kindRes) target.data.*f.kindRes = c.kindRes;
    const StatusSlot slot = Started(status, caster, target);
    // Texts from the case before would break the count of exactly one.
    texts.Clear();
    // The second argument asks for the text, and a text is shown even when the amount is 0.
    target.ApplySlipDmg(slot, true);
    EXPECT_FLOAT_EQ(target.data.hp, c.hpAfter) << c.what;
    const auto shown = texts.Texts();
    // Ends the test here if nothing was shown, because the next lines read the first entry.
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_EQ(shown[0].text, c.number) << c.what;
    EXPECT_EQ(shown[0].mode, c.mode) << c.what;
    EXPECT_EQ(shown[0].at, texts.ViewportOf(Anchor(target, AreaPointsLocation::body))) << c.what;
  }
}

TEST_F(StatusEffectTest, SlipFromTheCastersStatsAndACasterThatIsGone) {
  StatusEffect& status = Status();
  status.baseSlipDmg = 2.0f;
  status.atkStatMultSlipDmg = 50.0f;
  status.magStatMultSlipDmg = 10.0f;
  UnitStats& caster = Unit();
  caster.data.atk = 20.0f;
  caster.data.mag = 30.0f;
  UnitStats& target = Unit();
  StatusSlot slot(&status, &Battler(caster), 3);  // the level plays no part
  slot.Init(target);
  // The base of 2 plus 50% of 20 attack and 10% of 30 magic: 2 + 10 + 3 = 15.
  EXPECT_FLOAT_EQ(slot.slipDmg, 15.0f);

  Orv::Engine::Destroy(&caster.gameObject());
  // One frame runs so that the removal has taken effect before the slot is asked for its caster.
  world.Step(Orv::Engine::Runner::kFrame);
  EXPECT_EQ(slot.CasterStats(), nullptr);
  // Running Init again works the amount out afresh. Without a caster only the base of 2 is left,
  // and the earlier 15 must not survive.
  slot.Init(target);
  EXPECT_EQ(slot.slipDmg, 2.0f);
  target.ApplySlipDmg(slot, false);
  // Half of 2 is taken, so a status still works after its caster is gone.
  EXPECT_EQ(target.data.hp, 99.0f);
}

TEST_F(StatusEffectTest, DispelRules) {
  UnitStats& u = Unit();
  StatusEffect& target = Status();
  StatusEffect& cure = Status(StatusEffectCategory::buff);
  // The cure names one particular status, so it can remove that one and no other through this
  // link.
  cure.dispellStatus = RefTo(&target);
  struct Case {
    const char* what;
    StatusEffectCategory category;
    StatusEffectType type;
    bool onAttack, onMagic;
    AbilityType abilityType;
    ElementType element;
    DispellType dispell;
    bool carriesCure;
    bool dispelled;
  };
  using C = StatusEffectCategory;
  using T = StatusEffectType;
  // A status can be removed in separate ways: by its two flags together with the ability's type,
  // by water or ice on a burn, by the ability's dispel type, or by a cure the ability carries.
  // Each row sets up one of them and leaves the others off, so a result can come from that rule
  // alone.
  const Case cases[] = {
      {"magic removes a dispel-on-magic status", C::nerf, T::magic, false, true, AbilityType::magic, ElementType::none,
       DispellType::none, false, true},
      {"an attack does not", C::nerf, T::magic, false, true, AbilityType::attack, ElementType::none, DispellType::none,
       false, false},
      {"an attack removes a dispel-on-attack status", C::buff, T::magic, true, false, AbilityType::attack,
       ElementType::none, DispellType::none, false, true},
      {"water puts out a burn, even healing", C::nerf, T::burn, false, false, AbilityType::heal, ElementType::water,
       DispellType::none, false, true},
      {"ice too", C::nerf, T::burn, false, false, AbilityType::buff, ElementType::ice, DispellType::none, false, true},
      {"fire does not", C::nerf, T::burn, false, false, AbilityType::magic, ElementType::fire, DispellType::none,
       false, false},
      {"nerfmagic: a magic nerf", C::nerf, T::magic, false, false, AbilityType::heal, ElementType::none,
       DispellType::nerfmagic, false, true},
      {"nerfmagic: not a magic buff", C::buff, T::magic, false, false, AbilityType::heal, ElementType::none,
       DispellType::nerfmagic, false, false},
      {"nerfailment: an ailment", C::nerf, T::ailment, false, false, AbilityType::heal, ElementType::none,
       DispellType::nerfailment, false, true},
      {"nerfailment: poison", C::nerf, T::poison, false, false, AbilityType::heal, ElementType::none,
       DispellType::nerfailment, false, true},
      {"nerfailment: not a burn", C::nerf, T::burn, false, false, AbilityType::heal, ElementType::none,
       DispellType::nerfailment, false, false},
      {"buff: any buff", C::buff, T::regen, false, false, AbilityType::nerf, ElementType::none, DispellType::buff,
       false, true},
      {"buff: not a nerf", C::nerf, T::magic, false, false, AbilityType::nerf, ElementType::none, DispellType::buff,
       false, false},
      {"all removes nothing by kind", C::nerf, T::magic, false, false, AbilityType::heal, ElementType::none,
       DispellType::all, false, false},
      {"a carried status that cures it", C::nerf, T::magic, false, false, AbilityType::heal, ElementType::none,
       DispellType::none, true, true},
  };
  for (const Case& c : cases) {
    // The cure points at target, so the last case has to use that status. The others each get a
    // new one.
    StatusEffect& status = c.carriesCure ? target : Status(c.category, c.type);
    status.dispellOnAttack = c.onAttack;
    status.dispellOnMagic = c.onMagic;
    const AbilitySlot slot = Ability([&](PlainAbility& a) {
      a.abilityType = c.abilityType;
      a.elementType = c.element;
      a.dispellType = c.dispell;
      // The chance of applying the cure is 0, which shows that carrying it is enough and that no
      // roll is involved.
      if (c.carriesCure) a.statusEffectChances = {{RefTo(&cure), 0.0f}};
    });
    // The rules look at the status and the ability, not at the units, so one unit can be both
    // caster and target.
    EXPECT_EQ(Started(status, u, u).IsDispelledBy(*slot.ability()), c.dispelled) << c.what;
  }
}

TEST_F(StatusEffectTest, StatChangeCountsEachFlagOnceAtAnyLevel) {
  StatusEffect& status = Status();
  status.stun = true;
  status.silence = true;
  status.statSlots = {StatSlot(StatSlotId::atk, -5.0f, -2.0f)};
  // At level 3 the stat slot gives -5 - 2 x 2 = -9, while the flags stay at 1. Scaling them would
  // upset the count of sources kept in StatChange.
  const StatChange change = status.GetStatChange(3);
  EXPECT_EQ(change.stun, 1.0f);
  EXPECT_EQ(change.silence, 1.0f);
  EXPECT_EQ(change.sleep, 0.0f);
  EXPECT_EQ(change.atk, -9.0f);
  // Pairs each switch of the status with the count it raises, so a new flag needs a row here as
  // well.
  const std::pair<bool StatusEffect::*, float StatChange::*> flags[] = {
      {&StatusEffect::stun, &StatChange::stun},           {&StatusEffect::silence, &StatChange::silence},
      {&StatusEffect::confuse, &StatChange::confuse},     {&StatusEffect::charm, &StatChange::charm},
      {&StatusEffect::sleep, &StatChange::sleep},         {&StatusEffect::guard, &StatChange::guard},
      {&StatusEffect::autoRaise, &StatChange::autoRaise}, {&StatusEffect::firstStrike, &StatChange::firstStrike},
      {&StatusEffect::counter, &StatChange::counter}};
  for (const auto& [flag, field] : flags) {
    StatusEffect& one = Status();
    one.*flag = true;
    const StatChange c = one.GetStatChange(1);
    // Looks at all the fields for each flag: its own must be 1 and the others 0, which catches two
    // flags wired to the same field or swapped.
    for (const auto& [otherFlag, otherField] : flags) EXPECT_EQ(c.*otherField, otherField == field ? 1.0f : 0.0f);
  }
  StatusEffect& limits = Status();
  // A limit of 0 or below counts as 1, so a status can be applied at least once whatever the data
  // says.
  for (const auto& [limit, effective] : {std::pair{1, 1}, std::pair{3, 3}, std::pair{0, 1}, std::pair{-2, 1}}) {
    limits.stackLimit = limit;
    EXPECT_EQ(limits.GetStackLimit(), effective) << limit;
  }
}

TEST_F(StatusEffectTest, ElementsOfTheStatusTypes) {
  const std::pair<StatusEffectType, ElementType> cases[] = {
      {StatusEffectType::poison, ElementType::earth}, {StatusEffectType::burn, ElementType::fire},
      {StatusEffectType::regen, ElementType::water},  {StatusEffectType::magic, ElementType::none},
      {StatusEffectType::ailment, ElementType::none}, {StatusEffectType::none, ElementType::none}};
  for (const auto& [type, element] : cases) {
    // The element depends on the status type alone, so a slot without a caster can answer too.
    StatusSlot slot(&Status(StatusEffectCategory::nerf, type), nullptr);
    EXPECT_EQ(slot.GetElementType(), element);
  }
  // A slot without a status must answer as well, and it has no slip damage.
  EXPECT_FALSE(StatusSlot().IsSlipDmg());
}

TEST_F(StatusEffectTest, StatusAssetsAndTheirItemAttributeLoadFromData) {
  Orv::Engine::AssetDatabase db;
  db.LoadText(R"({"assets": [
    {"type": "StatusEffect", "name": "Burn", "statusType": 4, "statusTick": 2, "baseSlipDmg": 4, "fx": "BurnFx",
     "location": 2, "stackLimit": 2, "dispellStatus": "Freeze", "stun": true,
     "statSlots": [{"id": 22, "val": -3, "valPerLevel": 1}]},
    {"type": "StatusEffect", "name": "Freeze"},
    {"type": "Item", "name": "Ember", "itemType": 6, "attributes": [
      {"type": "StatusEffectItemAttribute", "minDuration": 2, "statChange": {"atk": 3}}]}
  ]})",
              "statuses.json");
  // Burn names Freeze, which comes later in the file, so references can only be bound once all the
  // assets are loaded.
  db.ResolveReferences();
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(db.Errors().empty()) << db.Errors().front();
  const StatusEffect* burn = db.Get<StatusEffect>("Burn");
  ASSERT_NE(burn, nullptr);
  EXPECT_EQ(burn->statusType, StatusEffectType::burn);
  EXPECT_EQ(burn->statusTick, StatusEffectTick::defaultTurn);
  // The JSON gives no category and no duration for Burn, so this and the minimum of 4 below are
  // the defaults.
  EXPECT_EQ(burn->statusEffectCategory, StatusEffectCategory::nerf);
  EXPECT_EQ(burn->minDuration, 4.0f);
  // Enums are stored as numbers, here 2 for body, so reordering their values would change what
  // existing data means.
  EXPECT_EQ(burn->location, AreaPointsLocation::body);
  EXPECT_EQ(burn->dispellStatus.Get(), db.Get<StatusEffect>("Freeze"));
  EXPECT_EQ(burn->fx, "BurnFx");
  // At level 2 the slot is worth -3 + 1 x (2 - 1) = -2.
  EXPECT_EQ(burn->GetStatChange(2).Get(static_cast<StatSlotId>(22)), -2.0f);
  const auto* ember = db.Get<Item>("Ember")->GetAttribute<StatusEffectItemAttribute>();
  ASSERT_NE(ember, nullptr);
  EXPECT_EQ(ember->GetItemAttributeName(), "Status Effect");
  EXPECT_EQ(ember->minDuration, 2.0f);
  // Ember sets only the minimum, so the maximum keeps its default of 4.
  EXPECT_EQ(ember->maxDuration, 4.0f);
  EXPECT_EQ(ember->statChange.atk, 3.0f);
}

}  // namespace
