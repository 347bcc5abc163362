#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "rpg/items/AbilityEnums.h"
#include "rpg/items/AbilitySlot.h"

namespace Orv::Rpg {

class UnitStats;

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

// A unit's own abilities, saved whole for each hero (every slot as its item's id and level).
struct UnitAbilitiesData {
  AbilitySlot defaultAttack;  // used when no weapon gives one
  AbilitySlot offAttack;      // used when no off weapon gives one
  AbilitySlot defend;
  std::vector<AbilitySlot> abilitySlots;

  template <class V>
  void Fields(V& v) {
    v("defaultAttack", defaultAttack);
    v("offAttack", offAttack);
    v("defend", defend);
    v("abilitySlots", abilitySlots);
  }
};

// Which abilities a battler can use: its attacks, its defend ability and its list of abilities
// gathered from its own, its equipment's, its techs' and its passive techs' (with the passive
// techs' swaps applied).
class UnitAbilities : public Engine::Component {
 public:
  UnitAbilitiesData initialData;  // set in the editor
  UnitAbilitiesData data;         // built from initialData, replaced by a loaded save
  Engine::Handle<UnitStats> unitStats;

  UnitAbilities() { DoesNotStep(); }
  void Awake() override;

  // A new record from the initial one; its own abilities go in through EquipAbility.
  void InitData();
  void EquipAbility(const AbilitySlot& abilitySlot);
  void AddAbility(const AbilitySlot& abilitySlot);

  // The main weapon's attack when the equipment gives one, else the record's.
  const AbilitySlot& GetDefaultAttack() const;
  const AbilitySlot& GetOffAttack() const;
  const AbilitySlot& GetDefend() const { return data.defend; }

  // Own, equipment's and active techs' slots (each through its swap), then the passive techs'
  // taught slots as they are. The attacks and defend are not in it.
  std::vector<AbilitySlot> GetAbilitySlots() const;
  // The swap a passive tech orders for `a` as a fresh slot, else `a`.
  AbilitySlot GetSwappedAbilitySlot(const AbilitySlot& a) const;
  std::vector<AbilitySlot> GetAbilitySlotsWithType(AbilityType type) const;
  // The slots whose ability shares at least one tag with `abilityTags`.
  std::vector<AbilitySlot> GetAbilitySlotsWithTags(const std::vector<std::string>& abilityTags) const;
  std::vector<AbilitySlot> GetFieldAbilitySlots() const;
  std::vector<AbilitySlot> GetAbilitySlotsFieldRestore() const;

  // The sibling equipment and tech components, when the unit has them.
  IUnitEquipmentAbilities* unitEquipment() const;
  IUnitTechAbilities* unitTechs() const;

 private:
  template <class Keep>
  std::vector<AbilitySlot> Filtered(Keep keep) const;
};

}  // namespace Orv::Rpg
