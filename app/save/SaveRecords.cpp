/*
 * Converts owned items, abilities, enchantments, techs and equipment between live game records and
 * plain save records, and formats a save's times for display. Conversion is nested: equipment goes
 * through inventory slots, those through enchantment slots, and techs and unit abilities through
 * ability slots. Game objects are reduced to ids on the way out and looked up again in the game
 * database on the way in, so the database has to be loaded before either direction can resolve
 * them. An id that finds nothing costs a warning, not the load.
 */
#include "app/save/SaveRecords.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "framework/core/DateTime.h"
#include "framework/core/Tools.h"
#include "rpg/data/RpgDatabase.h"

namespace Orv::Vellora {

using Engine::Log;

namespace {
// Warns and returns, so the caller goes on with a null element. The pieces join into one sentence,
// as in "Save: the game knows no item 'x'; its slot is left empty".
void Unknown(const char* kind, const std::string& id, const char* outcome) {
  Log::Warning(std::string("Save: the game knows no ") + kind + " '" + id + "'; " + outcome);
}

// The ability of that id among the abilities, then the talents; only when no id matches, the
// first whose display name does, so an ability named like another's id never takes its place.
const Rpg::Item* FindAbility(const std::string& id) {
  // Abilities are searched before talents, so an id present in both gives the ability. Entries
  // whose reference is null are skipped, and without a database the lookup below decides alone.
  if (const Rpg::RpgDatabaseHolder* holder = Rpg::RpgDatabase::DB())
    for (const auto* list : {&holder->abilities, &holder->talents})
      for (const auto& ref : *list)
        if (const Rpg::Item* item = ref.Get(); item && Common::Tools::IsEqualString(item->id(), id)) return item;
  return Rpg::RpgDatabase::GetAbility(id);
}
}  // namespace

// A slot without an item gives an empty id but still keeps its level.
SaveAbilitySlot SaveAbilitySlot::Serialize(const Rpg::AbilitySlot& slot) {
  const Rpg::Item* item = slot.item.Get();
  return {item ? item->id() : std::string(), slot.level};
}

// An empty id means an empty slot and passes silently; only an id that finds nothing is logged.
// The level survives in both cases, but the unknown id does not: saving the resulting slot again
// writes an empty id.
Rpg::AbilitySlot SaveAbilitySlot::Deserialize(const SaveAbilitySlot& saved) {
  const Rpg::Item* item = saved.itemid.empty() ? nullptr : FindAbility(saved.itemid);
  if (!item && !saved.itemid.empty()) Unknown("ability", saved.itemid, "the slot is kept without it");
  return Rpg::AbilitySlot(item, saved.level);
}

SaveEnchantmentSlot SaveEnchantmentSlot::Serialize(const Rpg::EnchantmentSlot& slot) {
  SaveEnchantmentSlot saved;
  saved.level = slot.level;
  // The slot's enchantment is matched by address, not by id, so it has to be the very object the
  // database holds. Without a database or a match the id stays empty.
  if (const Rpg::RpgDatabaseHolder* holder = Rpg::RpgDatabase::DB())
    for (const auto& ref : holder->enchantments)
      if (ref.Get() && ref.Get() == slot.enchantment.Get()) {
        saved.enchantmentid = ref->id();
        break;
      }
  return saved;
}

Rpg::EnchantmentSlot SaveEnchantmentSlot::Deserialize(const SaveEnchantmentSlot& saved) {
  Rpg::EnchantmentSlot slot;
  const Rpg::Enchantment* enchantment =
      saved.enchantmentid.empty() ? nullptr : Rpg::RpgDatabase::GetEnchantment(saved.enchantmentid);
  // Reached with a null pointer for two reasons, and only the unknown id deserves a warning; an
  // empty one is an ordinary empty slot.
  if (!enchantment && !saved.enchantmentid.empty())
    Unknown("enchantment", saved.enchantmentid, "the slot is kept without it");
  slot.enchantment = Rpg::RefTo(enchantment);
  slot.level = saved.level;
  return slot;
}

SaveInventorySlot SaveInventorySlot::Serialize(const Rpg::InventorySlot& slot) {
  SaveInventorySlot saved;
  // A slot without an item still has its quantity, quality, level, enchantments and seed recorded.
  if (const Rpg::Item* item = slot.item.Get()) saved.itemid = item->id();
  saved.quantity = slot.quantity;
  saved.quality = slot.quality;
  saved.level = slot.level;
  for (const auto& e : slot.enchantments) saved.enchantments.push_back(SaveEnchantmentSlot::Serialize(e));
  saved.seed = slot.seed;
  return saved;
}

// The result is a newly allocated slot and not a null pointer, even when the id is empty or
// unknown. Code that wants to know whether something is there has to look at the item.
Rpg::InventorySlotPtr SaveInventorySlot::Deserialize(const SaveInventorySlot& saved) {
  auto slot = std::make_shared<Rpg::InventorySlot>();
  const Rpg::Item* item = saved.itemid.empty() ? nullptr : Rpg::RpgDatabase::GetItem(saved.itemid);
  if (!item && !saved.itemid.empty()) Unknown("item", saved.itemid, "its slot is left empty");
  slot->item = Rpg::RefTo(item);
  // Numbers are copied as they stand, without clamping; the ranges for quantity and level are
  // named in the record's Fields.
  slot->quantity = saved.quantity;
  slot->quality = saved.quality;
  slot->level = saved.level;
  for (const auto& e : saved.enchantments) slot->enchantments.push_back(SaveEnchantmentSlot::Deserialize(e));
  slot->seed = saved.seed;
  return slot;
}

SaveUnitTechData SaveUnitTechData::Serialize(const Rpg::UnitTechData& data) {
  SaveUnitTechData saved;
  for (const auto& tech : data.techs) saved.techs.push_back(SaveAbilitySlot::Serialize(tech));
  saved.techTreeLevels = data.techTreeLevels;
  return saved;
}

Rpg::UnitTechData SaveUnitTechData::Deserialize(const SaveUnitTechData& saved) {
  Rpg::UnitTechData data;
  // A tech with an unknown id still takes its place in the list, so the later ones keep their
  // positions.
  for (const auto& tech : saved.techs) data.techs.push_back(SaveAbilitySlot::Deserialize(tech));
  data.techTreeLevels = saved.techTreeLevels;
  return data;
}

SaveUnitEquipmentData SaveUnitEquipmentData::Serialize(const Rpg::UnitEquipmentData& data) {
  SaveUnitEquipmentData saved;
  auto from = data.Slots();
  // The pairing with Slots() is by position alone, so this list must keep the same order as that
  // one; exchanging two entries would save one slot's item under another's name.
  std::array<SaveInventorySlot*, 6> to = {&saved.mainWeapon, &saved.offWeapon,  &saved.accessory1,
                                          &saved.accessory2, &saved.accessory3, &saved.accessory4};
  for (std::size_t i = 0; i < to.size(); ++i)
    if (const Rpg::InventorySlotPtr& slot = *from[i]) *to[i] = SaveInventorySlot::Serialize(*slot);
    else to[i]->itemid.clear();
  return saved;
}

Rpg::UnitEquipmentData SaveUnitEquipmentData::Deserialize(const SaveUnitEquipmentData& saved) {
  Rpg::UnitEquipmentData data;
  auto to = data.Slots();
  std::array<const SaveInventorySlot*, 6> from = {&saved.mainWeapon, &saved.offWeapon,  &saved.accessory1,
                                                  &saved.accessory2, &saved.accessory3, &saved.accessory4};
  // Each position receives a slot object of its own, so one that was a null pointer when saved
  // comes back as a slot without an item.
  for (std::size_t i = 0; i < from.size(); ++i) *to[i] = SaveInventorySlot::Deserialize(*from[i]);
  return data;
}

SaveUnitAbilitiesData SaveUnitAbilitiesData::Serialize(const Rpg::UnitAbilitiesData& data) {
  SaveUnitAbilitiesData saved;
  saved.defaultAttack = SaveAbilitySlot::Serialize(data.defaultAttack);
  saved.offAttack = SaveAbilitySlot::Serialize(data.offAttack);
  saved.defend = SaveAbilitySlot::Serialize(data.defend);
  for (const auto& slot : data.abilitySlots) saved.abilitySlots.push_back(SaveAbilitySlot::Serialize(slot));
  return saved;
}

Rpg::UnitAbilitiesData SaveUnitAbilitiesData::Deserialize(const SaveUnitAbilitiesData& saved) {
  Rpg::UnitAbilitiesData data;
  data.defaultAttack = SaveAbilitySlot::Deserialize(saved.defaultAttack);
  data.offAttack = SaveAbilitySlot::Deserialize(saved.offAttack);
  data.defend = SaveAbilitySlot::Deserialize(saved.defend);
  // Unknown abilities are not dropped: the third slot stays third even if the second lost its
  // ability.
  for (const auto& slot : saved.abilitySlots) data.abilitySlots.push_back(SaveAbilitySlot::Deserialize(slot));
  return data;
}

bool SaveUnitData::operator==(const SaveUnitData& other) const {
  // Stats compare bit for bit, so that a lost sign of zero or a changed last digit shows.
  for (const auto& f : Rpg::UnitStatsData::FieldTable())
    if (std::bit_cast<uint32_t>(unitStatsData.*f.member) != std::bit_cast<uint32_t>(other.unitStatsData.*f.member))
      return false;
  return heroID == other.heroID && unitTechData == other.unitTechData &&
         unitEquipmentData == other.unitEquipmentData && unitAbilitiesData == other.unitAbilitiesData;
}

std::string SaveSummary::SaveTimeText() const {
  using namespace std::chrono;
  // Tick 0 is midnight of 1 January of year 1; 719162 days later begins 1970.
  constexpr int64_t kTicksPerDay = 86'400 * Common::DateTime::kTicksPerSecond;
  // A time outside the calendar's range is brought to its nearest end, so a negative value shows
  // as the first day of year 1.
  const int64_t ticks = std::clamp<int64_t>(saveTime, 0, Common::DateTime::MaxValue().ticks);
  const int64_t days = ticks / kTicksPerDay;
  const int64_t secondOfDay = ticks % kTicksPerDay / Common::DateTime::kTicksPerSecond;
  // With days = 719162 the difference is 0, which is 1 January 1970, the day sys_days counts from.
  const year_month_day date{sys_days{std::chrono::days{days - 719'162}}};
  const int hour = static_cast<int>(secondOfDay / 3600);
  // Hours 0 and 12 both show as 12. For secondOfDay = 54245 the hour is 15, shown as 3, with
  // minute 904 % 60 = 4 and second 5, giving "3:04:05 PM".
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%u/%u/%04d %d:%02d:%02d %s", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), hour12,
                static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60), hour < 12 ? "AM" : "PM");
  return buf;
}

std::string SaveSummary::GameTimeText() const { return Common::Tools::ToTimeStampString(gameTime); }

}  // namespace Orv::Vellora
