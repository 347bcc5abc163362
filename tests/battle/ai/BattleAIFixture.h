#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/arena/BattleArena.h"
#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"
#include "battle/ai/UnitBattleAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Tags.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/units/StatusEffect.h"
#include "rpg/units/StatusSlot.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeBattleUnit.h"
#include "tests/support/rpg/RpgFixture.h"

namespace Orv::Testing {

// Battlers on the two sides of an arena, as they stand once a battle runs, for the rules of the
// battle AI: stats, ability lists, a unit controller and an AI each. Nothing is stepped: the
// rules are called directly, and the scripted source answers their draws.
class BattleAIFixture : public RpgFixture {
 public:
  Rpg::BattleArena* arena = nullptr;
  Rpg::AbilitySlot attack;  // every battler's default attack, at one enemy

  BattleAIFixture() {
    arena = &Engine::GameObject::Create("Arena").AddComponent<Rpg::BattleArena>();
    arena->inUse = true;
    attack = Ability("Attack", Rpg::TargetType::enemy);
  }

  // A battler of the side its tag names, appended to that side of the arena, carrying the AI
  // `T` that `configure` fills before the unit wakes (as a scene builder does).
  template <class T = Rpg::UnitBattleAI>
  T& Battler(const std::string& name, const std::string& tag, float hp = 100.0f,
             const std::function<void(T&)>& configure = {}) {
    auto& go = Engine::GameObject::Create(name);
    go.SetActive(false);
    go.SetTag(tag);
    auto& stats = go.AddComponent<Rpg::UnitStats>();
    stats.alreadyInitialized = true;
    stats.data.maxHp = 100.0f;
    stats.data.hp = hp;
    stats.data.maxMp = stats.data.mp = 50.0f;
    go.AddComponent<Rpg::UnitAbilities>().initialData.defaultAttack = attack;
    auto& unit = go.AddComponent<Rpg::UnitBattleController>();
    T& ai = go.AddComponent<T>();
    if (configure) configure(ai);
    go.SetActive(true);
    unit.battleArena = arena;
    (tag == Common::Tags::enemy ? arena->enemies : arena->heroes).emplace_back(&unit);
    return ai;
  }
  Rpg::UnitBattleController& Hero(const std::string& name, float hp = 100.0f) {
    return *Battler(name, Common::Tags::player, hp).unit;
  }
  Rpg::UnitBattleController& Enemy(const std::string& name, float hp = 100.0f) {
    return *Battler(name, Common::Tags::enemy, hp).unit;
  }
  static Rpg::UnitStats& StatsOf(Rpg::UnitBattleController& unit) { return *unit.GetUnitStats(); }

  // An ability item named `name` aimed at `target`, which `setup` may refine.
  Rpg::AbilitySlot Ability(const std::string& name, Rpg::TargetType target,
                           const std::function<void(PlainAbility&)>& setup = {}, int32_t level = 1) {
    auto ability = std::make_shared<PlainAbility>();
    ability->targetType = target;
    if (setup) setup(*ability);
    m_items.push_back(MakeAbilityItem(name, ability));
    return Rpg::AbilitySlot(m_items.back().get(), level);
  }
  Engine::AssetRef<Rpg::Item> ItemOf(const Rpg::AbilitySlot& slot) { return slot.item; }

  // A status effect made in code, and an ability that inflicts it.
  const Rpg::StatusEffect& Status(const std::string& name) {
    auto status = std::make_shared<Rpg::StatusEffect>();
    status->name = name;
    m_statuses.push_back(status);
    return *status;
  }
  Rpg::AbilitySlot Inflicting(const std::string& name, Rpg::TargetType target, const Rpg::StatusEffect& status) {
    return Ability(name, target, [&](PlainAbility& a) { a.statusEffectChances = {{Rpg::RefTo(&status), 100.0f}}; });
  }
  static void Carry(Rpg::UnitBattleController& unit, const Rpg::StatusEffect& status) {
    unit.statusSlots.push_back(std::make_shared<Rpg::StatusSlot>(&status, nullptr));
  }

  // What an action is: its item's name and its targets' names ("-" for no list at all).
  static std::string Action(const Rpg::ItemTargetPtr& itemTarget) {
    if (!itemTarget) return "null";
    std::string text = itemTarget->abilitySlot.item ? itemTarget->abilitySlot.item->name : "?";
    text += " ->";
    if (!itemTarget->targets) return text + " -";
    for (const auto& target : *itemTarget->targets) text += " " + (target ? target->gameObject().name() : "gone");
    return text;
  }
  static std::vector<std::string> Names(const Rpg::BattlerList& list) {
    std::vector<std::string> names;
    for (const auto& unit : list) names.push_back(unit ? unit->gameObject().name() : "gone");
    return names;
  }

 private:
  std::vector<std::shared_ptr<Rpg::Item>> m_items;
  std::vector<std::shared_ptr<Rpg::StatusEffect>> m_statuses;
};

}  // namespace Orv::Testing
