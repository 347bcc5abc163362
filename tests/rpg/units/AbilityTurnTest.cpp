#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "rpg/data/RefTo.h"
#include "rpg/units/StatusEffect.h"
#include "rpg/units/StatusSlot.h"
#include "rpg/units/UnitStats.h"
#include "tests/rpg/units/BattleUnitFixture.h"
#include "tests/support/framework/ScriptedRandom.h"

using namespace Orv::Rpg;
using Orv::Testing::FakeBattleUnit;
using Orv::Testing::PlainAbility;
using Orv::Testing::ScriptedRandom;
using Id = AbilityAttributeSlotId;

namespace {

class AbilityTurnTest : public Orv::Testing::BattleUnitFixture {};

// One spell from the choice to its last slip hit, in the order the battle drives it: costs,
// charge, execution at the cast moment, calculation, the status roll, then status time.
TEST_F(AbilityTurnTest, ASpellFromItsCostsToItsLastSlipHit) {
  StatusEffect poison;
  poison.name = "Poison";
  poison.statusType = StatusEffectType::poison;
  poison.statusTick = StatusEffectTick::defaultTurn;
  poison.minDuration = poison.maxDuration = 1.0f;  // two seconds of battle at game speed 1
  poison.baseSlipDmg = 4.0f;
  poison.statSlots = {StatSlot(StatSlotId::spd, -2.0f)};
  const AbilitySlot venom = Ability([&](PlainAbility& a) {
    a.abilityType = AbilityType::magic;
    a.elementType = ElementType::earth;
    a.abilityAttributeSlots = {Row(Id::useCostSta, 1.0f), Row(Id::useCostMp, 10.0f), Row(Id::castTime, 50.0f),
                               Row(Id::baseValue, 12.0f)};
    a.statusEffectChances = {{RefTo(&poison), 60.0f}};
  });
  UnitStats& hero = Unit(100.0f, "Hero");
  hero.sta = 1.0f;
  UnitStats& slime = Unit(60.0f, "Slime");
  slime.data.spd = 5.0f;
  FakeBattleUnit& caster = Battler(hero);
  FakeBattleUnit& target = Battler(slime);

  ASSERT_TRUE(hero.CanUse(venom));
  hero.UseAbilitySlot(venom, true);
  EXPECT_EQ(hero.GetSta(), 0.0f);
  EXPECT_EQ(hero.data.mp, 40.0f);

  hero.InitCastTime(hero.GetMaxCastTimeForAbility(venom));
  int frames = 0;
  while (hero.IsCastTime() && frames < 1000) {
    hero.UpdateCastTime();
    ++frames;
  }
  EXPECT_EQ(frames, 51) << "0.5 of cast gauge at 0.01 a frame, in float steps";

  venom.ability()->Execute(caster, {&target});
  ASSERT_EQ(caster.fx.size(), 1u);
  {
    ScriptedRandom random({99, 12});  // the spell's critical roll and variance
    venom.ability()->Calculate(venom, caster, {&target}, false);
  }
  ASSERT_EQ(target.hits.size(), 1u);
  EXPECT_EQ(slime.data.hp, 48.0f);

  // The battle unit rolls each status chance after the hit, then the resistance test.
  std::vector<StatusSlot> statuses;
  {
    ScriptedRandom random({60, 50});  // chance 60 succeeds; slow resistance 0 fails on 50
    for (const StatusEffectChance& chance : venom.ability()->statusEffectChances) {
      if (!Orv::Common::Tools::Roll(chance.chance)) continue;
      StatusSlot slot(chance.statusEffect.Get(), &caster);
      slot.Init(slime);
      if (slime.CheckStatusResistance(chance.statusEffect->GetStatChange(slot.level))) statuses.push_back(slot);
    }
  }
  ASSERT_EQ(statuses.size(), 1u);
  slime.ApplyStatusEffectsStatChange(statuses[0].status->GetStatChange(1));
  EXPECT_EQ(slime.GetSpd(), 3.0f);

  // Status time: every frame of 1/64 s gives one default tick of 0.01 until the status is done.
  std::vector<float> hpAtHits;
  int ticks = 0;
  while (!statuses.empty() && ticks < 1000) {
    world.Step(1.0f / 64.0f);
    const float tick = slime.DefaultTick();
    if (tick == 0.0f) continue;
    ++ticks;
    StatusSlot& slot = statuses[0];
    if (slot.slipDmg > 0.0f && slot.StatusTick(tick)) {
      slime.ApplySlipDmg(slot, true);
      hpAtHits.push_back(slime.data.hp);
    }
    slot.DefaultTurnTick(tick);
    if (slot.done) statuses.clear();
  }
  EXPECT_EQ(ticks, 101) << "a duration of 1 in float steps of 0.01";
  EXPECT_EQ(hpAtHits, (std::vector<float>{46.0f, 44.0f})) << "4 per turn, halved per hit";
}

}  // namespace
