#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/Item.h"
#include "rpg/units/StatusEffect.h"
#include "rpg/units/StatusSlot.h"
#include "rpg/units/UnitStats.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;

namespace {
class Strike : public AbilityItemAttribute {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityItemAttribute::Fields(v);
  }
  ORV_ASSET_FIELDS()
};

UnitStats& Fighter() {
  auto& unit = GameObject::Create("Unit").AddComponent<UnitStats>();
  unit.data.maxHp = unit.data.hp = 1e9f;
  unit.data.atk = 40.0f;
  unit.data.armor = 12.0f;
  unit.data.fireRes = 20.0f;
  unit.data.hpPerHit = 1.0f;
  unit.equipmentStatChange.atkMult = 15.0f;
  return unit;
}
}  // namespace

// One attack hit with every step of the formula in play, without combat texts; a battle applies
// a few per action.
static void BM_ApplyAbilityAttack(benchmark::State& state) {
  World world;
  Item item;
  item.name = "Fire Slash";
  auto& strike = item.AddAttribute(std::make_shared<Strike>());
  strike.elementType = ElementType::fire;
  strike.variance = 1.2f;
  strike.abilityAttributeSlots = {{AbilityAttributeSlotId::baseValue, 10.0f, 2.0f},
                                  {AbilityAttributeSlotId::atkStatMultiplier, 100.0f, 0.0f},
                                  {AbilityAttributeSlotId::baseValueMP, 1.0f, 0.0f}};
  const AbilitySlot slot(&item, 3);
  UnitStats& owner = Fighter();
  UnitStats& target = Fighter();
  for (auto _ : state) benchmark::DoNotOptimize(target.ApplyAbility(slot, owner, false));
}
BENCHMARK(BM_ApplyAbilityAttack);

// One ticking frame of one battler: the default clock, a slip status and the stamina clock.
static void BM_BattlerTickFrame(benchmark::State& state) {
  World world;
  world.Step(1.0f / 64.0f);  // a frame time for the clocks to read
  UnitStats& unit = Fighter();
  StatusEffect poison;
  poison.statusType = StatusEffectType::poison;
  poison.statusTick = StatusEffectTick::none;
  poison.baseSlipDmg = 3.0f;
  StatusSlot slot(&poison, nullptr);
  slot.Init(unit);
  for (auto _ : state) {
    const float tick = unit.DefaultTick();
    if (slot.StatusTick(tick)) unit.ApplySlipDmg(slot, false);
    slot.DefaultTurnTick(tick);
    unit.UpdateTick(10.0f);
    if (unit.IsTurnReady()) unit.UseStaRaw(1.0f);
  }
}
BENCHMARK(BM_BattlerTickFrame);
