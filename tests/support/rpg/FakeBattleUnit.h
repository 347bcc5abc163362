#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/Item.h"
#include "rpg/services/IBattleUnit.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Testing {

// An ability kind with the base behaviour only, for tests that need a concrete ability.
class PlainAbility : public Rpg::AbilityItemAttribute {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityItemAttribute::Fields(v);
  }
  ORV_ASSET_FIELDS()
};

// An item carrying one ability built in code.
inline std::shared_ptr<Rpg::Item> MakeAbilityItem(const std::string& name, std::shared_ptr<Rpg::AbilityItemAttribute> ability,
                                                  Rpg::ItemType type = Rpg::ItemType::Ability) {
  auto item = std::make_shared<Rpg::Item>();
  item->name = name;
  item->displayName = {"Abilities/" + name, name};
  item->itemType = type;
  item->AddAttribute(std::move(ability));
  return item;
}

// Four anchors at distinct heights (top 2, head 1.5, body 1, bottom 0) on a unit's object.
inline Rpg::AreaPoints& AddAnchors(Engine::GameObject& go) {
  auto& points = go.AddComponent<Rpg::AreaPoints>();
  const std::pair<Engine::Handle<Engine::Transform>*, float> anchors[] = {
      {&points.top, 2.0f}, {&points.head, 1.5f}, {&points.body, 1.0f}, {&points.bottom, 0.0f}};
  for (const auto& [anchor, height] : anchors) {
    auto& child = Engine::GameObject::Create("Anchor", &go.transform());
    child.transform().SetLocalPosition({0.0f, height, 0.0f});
    *anchor = &child.transform();
  }
  return points;
}

// Stands in for the battle's unit controller: a hit goes straight to the unit's stats, effects
// and projectiles are recorded.
class FakeBattleUnit : public Rpg::IBattleUnit {
 public:
  struct FxCall {
    const Rpg::AbilityItemAttribute* ability;
    std::vector<Rpg::IBattleUnit*> targets;
  };
  struct ProjectileCall {
    const Rpg::ProjectileAbilityItemAttribute* ability;
    std::string projectile;
    Rpg::IBattleUnit* target;
  };

  Rpg::IBattleArena* arena = nullptr;
  Engine::Handle<Engine::GameObject> nextPhase;
  std::vector<Rpg::DamageData> hits;  // what each ApplyAbility gave, in order
  std::vector<FxCall> fx;
  std::vector<ProjectileCall> projectiles;

  FakeBattleUnit() { DoesNotStep(); }

  Rpg::UnitStats* GetUnitStats() const override { return GetComponent<Rpg::UnitStats>(); }
  Rpg::AreaPoints* GetAreaPoints() const override { return GetComponent<Rpg::AreaPoints>(); }
  Engine::Animator* GetAnimator() const override { return GetComponent<Engine::Animator>(); }
  Rpg::IBattleArena* GetBattleArena() const override { return arena; }
  Engine::GameObject* GetNextPhase() const override { return nextPhase.Get(); }

  void ApplyAbility(const Rpg::AbilitySlot& abilitySlot, Rpg::IBattleUnit& owner, bool showCombatText) override {
    hits.push_back(GetUnitStats()->ApplyAbility(abilitySlot, *owner.GetUnitStats(), showCombatText));
  }
  void ShowFx(const Rpg::AbilityItemAttribute& ability, const std::vector<Rpg::IBattleUnit*>& targets) override {
    fx.push_back({&ability, targets});
  }
  void ShowProjectile(const Rpg::ProjectileAbilityItemAttribute& ability, const std::string& projectile,
                      Rpg::IBattleUnit& target) override {
    projectiles.push_back({&ability, projectile, &target});
  }

};

}  // namespace Orv::Testing
