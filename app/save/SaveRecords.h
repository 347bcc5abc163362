#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldRange.h"
#include "rpg/data/RuleLimits.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitStatsData.h"
#include "rpg/units/UnitTechs.h"

namespace Orv::Vellora {

// The save file's records of owned things. Items, abilities and enchantments are kept by id;
// each Serialize builds a new save record and each Deserialize a new game record, and neither
// changes its argument. An id the game-data registry does not know gives a slot without that
// element, and is logged.

// An ability at a level.
struct SaveAbilitySlot {
  std::string itemid;
  int32_t level = 1;

  template <class V>
  void Fields(V& v) {
    v("itemid", itemid);
    v("level", level);
  }
  bool operator==(const SaveAbilitySlot&) const = default;

  static SaveAbilitySlot Serialize(const Rpg::AbilitySlot& slot);
  // Looks the id up among the abilities and talents, by id before display name.
  static Rpg::AbilitySlot Deserialize(const SaveAbilitySlot& saved);
};

struct SaveEnchantmentSlot {
  std::string enchantmentid;
  int32_t level = 1;

  template <class V>
  void Fields(V& v) {
    v("enchantmentid", enchantmentid);
    Engine::RangedField(v, "level", level, Engine::Range{0, Rpg::kMaxItemLevel});
  }
  bool operator==(const SaveEnchantmentSlot&) const = default;

  // The id is that of the registry's enchantment the slot holds ("" when the registry lists none).
  static SaveEnchantmentSlot Serialize(const Rpg::EnchantmentSlot& slot);
  static Rpg::EnchantmentSlot Deserialize(const SaveEnchantmentSlot& saved);
};

// One owned instance, as in a bag or a worn slot.
struct SaveInventorySlot {
  std::string itemid;
  int32_t quantity = 1;
  Rpg::InventorySlotQuality quality = Rpg::InventorySlotQuality::common;
  int32_t level = 1;
  std::vector<SaveEnchantmentSlot> enchantments;
  int32_t seed = 0;

  template <class V>
  void Fields(V& v) {
    v("itemid", itemid);
    Engine::RangedField(v, "quantity", quantity, Rpg::kStackRange);
    v("quality", quality);
    Engine::RangedField(v, "level", level, Rpg::kItemLevelRange);
    v("enchantments", enchantments);
    v("seed", seed);
  }
  bool operator==(const SaveInventorySlot&) const = default;

  static SaveInventorySlot Serialize(const Rpg::InventorySlot& slot);
  static Rpg::InventorySlotPtr Deserialize(const SaveInventorySlot& saved);
};

struct SaveUnitTechData {
  std::vector<SaveAbilitySlot> techs;
  std::vector<int32_t> techTreeLevels;

  template <class V>
  void Fields(V& v) {
    v("techs", techs);
    v("techTreeLevels", techTreeLevels);
  }
  bool operator==(const SaveUnitTechData&) const = default;

  static SaveUnitTechData Serialize(const Rpg::UnitTechData& data);
  static Rpg::UnitTechData Deserialize(const SaveUnitTechData& saved);
};

struct SaveUnitEquipmentData {
  SaveInventorySlot mainWeapon;
  SaveInventorySlot offWeapon;
  SaveInventorySlot accessory1;
  SaveInventorySlot accessory2;
  SaveInventorySlot accessory3;
  SaveInventorySlot accessory4;

  template <class V>
  void Fields(V& v) {
    v("mainWeapon", mainWeapon);
    v("offWeapon", offWeapon);
    v("accessory1", accessory1);
    v("accessory2", accessory2);
    v("accessory3", accessory3);
    v("accessory4", accessory4);
  }
  bool operator==(const SaveUnitEquipmentData&) const = default;

  // An empty worn slot is written with an empty id and read back as an empty slot.
  static SaveUnitEquipmentData Serialize(const Rpg::UnitEquipmentData& data);
  static Rpg::UnitEquipmentData Deserialize(const SaveUnitEquipmentData& saved);
};

struct SaveUnitAbilitiesData {
  SaveAbilitySlot defaultAttack;
  SaveAbilitySlot offAttack;
  SaveAbilitySlot defend;
  std::vector<SaveAbilitySlot> abilitySlots;

  template <class V>
  void Fields(V& v) {
    v("defaultAttack", defaultAttack);
    v("offAttack", offAttack);
    v("defend", defend);
    v("abilitySlots", abilitySlots);
  }
  bool operator==(const SaveUnitAbilitiesData&) const = default;

  static SaveUnitAbilitiesData Serialize(const Rpg::UnitAbilitiesData& data);
  static Rpg::UnitAbilitiesData Deserialize(const SaveUnitAbilitiesData& saved);
};

// One hero of the roster.
struct SaveUnitData {
  std::string heroID;
  Rpg::UnitStatsData unitStatsData;
  SaveUnitTechData unitTechData;
  SaveUnitEquipmentData unitEquipmentData;
  SaveUnitAbilitiesData unitAbilitiesData;

  template <class V>
  void Fields(V& v) {
    v("heroID", heroID);
    v("unitStatsData", unitStatsData);
    v("unitTechData", unitTechData);
    v("unitEquipmentData", unitEquipmentData);
    v("unitAbilitiesData", unitAbilitiesData);
  }
  bool operator==(const SaveUnitData& other) const;
};

// What the slot screens show of a save without loading it.
struct SaveSummary {
  int64_t saveTime = 0;  // local date and time, in ticks (Common::DateTime)
  int64_t gameTime = 0;  // seconds played
  std::vector<std::string> activeParty;
  std::vector<int32_t> levels;  // every roster hero's whole level, in roster order
  std::string location;         // the party's scene

  template <class V>
  void Fields(V& v) {
    v("saveTime", saveTime);
    v("gameTime", gameTime);
    v("activeParty", activeParty);
    v("levels", levels);
    v("location", location);
  }
  bool operator==(const SaveSummary&) const = default;

  // "12/18/2026 3:04:05 PM": month/day/year and the 12-hour time of `saveTime`.
  std::string SaveTimeText() const;
  // "25:01:01": every whole hour, then minutes and seconds.
  std::string GameTimeText() const;
};

}  // namespace Orv::Vellora
