#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "rpg/items/AbilityEnums.h"
#include "rpg/items/AbilitySlot.h"

namespace Orv::Rpg {

class UnitEquipment;
class UnitStats;
class UnitTechs;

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
  UnitEquipment* unitEquipment() const;
  UnitTechs* unitTechs() const;

 private:
  template <class Keep>
  std::vector<AbilitySlot> Filtered(Keep keep) const;
};

}  // namespace Orv::Rpg
