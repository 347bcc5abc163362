#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/rpg/FakeBattleUnit.h"
#include "tests/support/rpg/RpgFixture.h"

namespace Orv::Testing {

// Units with anchors and a battle-unit double, and abilities built in code. The game speed is 1,
// the speed the tuning examples are worked at.
class BattleUnitFixture : public RpgFixture {
 public:
  BattleUnitFixture() { options->gameSpeed = 1.0f; }

  // A unit at full health whose four anchors stand at distinct heights.
  Rpg::UnitStats& Unit(float hp = 100.0f, const std::string& name = "Unit") {
    auto& go = Engine::GameObject::Create(name);
    go.transform().SetPosition({static_cast<float>(m_units++) * 3.0f, 0.0f, 0.0f});
    AddAnchors(go);
    auto& stats = go.AddComponent<Rpg::UnitStats>();
    stats.alreadyInitialized = true;  // keeps the values set here through the first frame
    stats.data.maxHp = stats.data.hp = hp;
    stats.data.maxMp = stats.data.mp = 50.0f;
    go.AddComponent<FakeBattleUnit>();
    return stats;
  }
  static FakeBattleUnit& Battler(Rpg::UnitStats& unit) { return *unit.GetComponent<FakeBattleUnit>(); }
  static const Engine::Transform& Anchor(Rpg::UnitStats& unit, Rpg::AreaPointsLocation where) {
    return *unit.areaPoints->GetLocation(where);
  }

  // An ability item of `type` whose attribute `setup` fills in; it lives as long as the test.
  Rpg::AbilitySlot Ability(const std::function<void(PlainAbility&)>& setup, Rpg::ItemType type = Rpg::ItemType::Ability,
                           int32_t level = 1) {
    auto ability = std::make_shared<PlainAbility>();
    setup(*ability);
    m_items.push_back(MakeAbilityItem("Ability" + std::to_string(m_items.size()), ability, type));
    return Rpg::AbilitySlot(m_items.back().get(), level);
  }
  // A table row worth `val` at level 1.
  static Rpg::AbilityAttributeSlot Row(Rpg::AbilityAttributeSlotId id, float val) { return {id, val, 0.0f}; }

 private:
  std::vector<std::shared_ptr<Rpg::Item>> m_items;
  int m_units = 0;
};

}  // namespace Orv::Testing
