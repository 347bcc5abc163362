#pragma once
#include <vector>

#include "rpg/items/AbilitySlot.h"

namespace Orv::Rpg {

// What a unit's worn equipment gives its ability list. The equipment component implements it.
class IUnitEquipmentAbilities {
 public:
  virtual ~IUnitEquipmentAbilities() = default;
  // The main weapon's attack; nullptr when no main weapon gives one.
  virtual const AbilitySlot* GetDefaultAttack() const = 0;
  // The off weapon's attack; nullptr when there is none.
  virtual const AbilitySlot* GetOffAttack() const = 0;
  // The abilities the worn pieces teach, in order.
  virtual const std::vector<AbilitySlot>& GetAppendAbilitySlots() const = 0;
};

// What a unit's learned techs give its ability list. The tech component implements it.
class IUnitTechAbilities {
 public:
  virtual ~IUnitTechAbilities() = default;
  // New copies of the learned techs that are abilities, in learning order.
  virtual std::vector<AbilitySlot> GetActiveTechs() const = 0;
  // The abilities the learned passive techs teach.
  virtual const std::vector<AbilitySlot>& GetPassiveAbilityLearns() const = 0;
  // The `after` slot of the first collected swap whose `before` equals `before` (same item, same
  // level), else `before` itself.
  virtual const AbilitySlot& GetAbilitySwap(const AbilitySlot& before) const = 0;
};

}  // namespace Orv::Rpg
