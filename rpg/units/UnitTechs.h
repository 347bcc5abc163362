#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/units/TechTree.h"

namespace Orv::Rpg {

class UnitStats;

// What a hero has learned on its tree, saved whole: each learned branch's tech at the branch's
// level in learning order, and the 30 branch levels.
struct UnitTechData {
  std::vector<AbilitySlot> techs;
  std::vector<int32_t> techTreeLevels;

  template <class V>
  void Fields(V& v) {
    v("techs", techs);
    v("techTreeLevels", techTreeLevels);
  }
};

// A hero's learned techs: a tech with an ability attribute is one of the hero's abilities at
// its branch's level, a passive tech adds its stats to the passive layer and teaches or swaps
// abilities while it is learned. Tech points are the unit's `tp`.
class UnitTechs : public Engine::Component {
 public:
  TechTreeSlot techTreeSlot;
  UnitTechData data;
  std::vector<AbilitySlot> passiveAbilityLearns;  // derived by CalculateTech
  std::vector<AbilitySwap> passiveAbilitySwaps;   // derived: one per `before` slot

  UnitTechs() { DoesNotStep(); }
  void Awake() override;
  void Start() override { CalculateTech(); }

  // Nothing learned: no techs and 30 branch levels of 0.
  void InitData();
  // Rebuilds the passive stat layer and both passive lists from the learned techs (the save
  // loader calls it after replacing `data`).
  void CalculateTech();
  float GetTechPoints() const;
  // New copies of the learned techs that are abilities (or passives), in learning order.
  std::vector<AbilitySlot> GetActiveTechs() const;
  std::vector<AbilitySlot> GetPassiveTechs() const;
  const std::vector<AbilitySlot>& GetPassiveAbilityLearns() const { return passiveAbilityLearns; }
  // The `after` slot of the first swap of that slot (same item and level), else `before`.
  const AbilitySlot& GetAbilitySwap(const AbilitySlot& before) const;
  void AddTech(const AbilitySlot& tech);
  // Removes the first learned tech equal to `tech`; a warning when there is none.
  void RemoveTech(const AbilitySlot& tech);
  // Raises a branch by one level for one tech point. Refused as a whole (and logged) when the
  // branch is not learnable, is outside the tree, holds no tech, or no point is left. True when
  // the branch went up.
  bool LearnTech(const TechTreeSlot& techTreeSlot, int32_t branchIndex);
  // Every spent point back, the tree emptied.
  void ResetTech();

 private:
  Engine::Handle<UnitStats> unitStats;
};

}  // namespace Orv::Rpg
