/*
 * Looks up game data by name and keeps the enemy copies the bestiary shows. Items and enchantments
 * are found through maps built from the registry lists on first use, while abilities and talents
 * are searched in their lists on each call. Enemy templates are instantiated once under a
 * switched-off root and then reused through handles. SaveRefs joins these look-ups to turn a
 * stored name back into an asset.
 */
#include "rpg/data/RpgDatabase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Tools.h"
#include "rpg/units/UnitInfo.h"

namespace Orv::Rpg {

namespace {
// Lowercases the ASCII letters; asset names are file names, so that is all they hold in practice.
std::string LowerId(std::string_view key) {
  // Stored names and searched keys both pass through here, which is what makes the map look-ups
  // ignore case; a key that skipped it could miss its entry.
  std::string out(key);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// emplace leaves an existing entry alone, so the earliest asset wins. With "Potion" in one list
// and "potion" in a later one, both become "potion" and the second is only reported.
template <class T>
void Fill(std::map<std::string, const T*>& map, const std::vector<Engine::AssetRef<T>>& list, const char* listName) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const T* asset = list[i].Get();
    if (!asset) continue;  // a dangling name was reported when the registry loaded
    auto [it, added] = map.emplace(LowerId(asset->name), asset);
    if (!added)
      Engine::Log::Error("Registry: " + std::string(listName) + "[" + std::to_string(i) + "] '" + asset->name +
                         "' repeats the id of '" + it->second->name + "'; the first one keeps it");
  }
}
}  // namespace

// The world is checked before the singleton is asked for, so a call made while no world exists
// yields nullptr.
const RpgDatabaseHolder* RpgDatabase::DB() {
  RpgDatabase* instance = Engine::World::HasCurrent() ? Instance() : nullptr;
  return instance ? instance->db : nullptr;
}

// Filled on the first call that finds a registry and then kept, so later changes to the lists do
// not show. The order of the Fill calls is also the precedence for repeated ids: a consumable
// beats a piece of equipment of the same name.
const std::map<std::string, const Item*>& RpgDatabase::itemdb() {
  if (!m_itemdb.empty() || !db) return m_itemdb;
  Fill(m_itemdb, db->consumables, "consumables");
  Fill(m_itemdb, db->bombs, "bombs");
  Fill(m_itemdb, db->components, "components");
  Fill(m_itemdb, db->misc, "misc");
  Fill(m_itemdb, db->questItems, "questItems");
  Fill(m_itemdb, db->equipments, "equipments");
  Fill(m_itemdb, db->currency, "currency");
  return m_itemdb;
}

const std::map<std::string, const Enchantment*>& RpgDatabase::ench() {
  if (!m_ench.empty() || !db) return m_ench;
  Fill(m_ench, db->enchantments, "enchantments");
  return m_ench;
}

const Item* RpgDatabase::GetItem(std::string_view key) {
  RpgDatabase* instance = Engine::World::HasCurrent() ? Instance() : nullptr;
  if (!instance) return nullptr;
  const auto& map = instance->itemdb();
  auto it = map.find(LowerId(key));
  return it == map.end() ? nullptr : it->second;
}

const Enchantment* RpgDatabase::GetEnchantment(std::string_view key) {
  RpgDatabase* instance = Engine::World::HasCurrent() ? Instance() : nullptr;
  if (!instance) return nullptr;
  const auto& map = instance->ench();
  auto it = map.find(LowerId(key));
  return it == map.end() ? nullptr : it->second;
}

// Abilities are searched before talents, and the first match by id or shown name wins. The shown
// name follows the current language, so a key that is a display name may match in one language and
// not in another.
const Item* RpgDatabase::GetAbility(std::string_view key) {
  const RpgDatabaseHolder* holder = DB();
  if (!holder) return nullptr;
  for (const auto* list : {&holder->abilities, &holder->talents})
    for (const auto& ref : *list)
      if (const Item* item = ref.Get();
          item && (Common::Tools::IsEqualString(item->id(), key) ||
                   Common::Tools::IsEqualString(item->displayName.Value(), key)))
        return item;
  return nullptr;
}

const Engine::Asset* RpgDatabase::FindByName(const std::vector<RpgDatabaseHolder::AnyRef>* list, std::string_view key) {
  if (!list) return nullptr;
  for (const auto& ref : *list)
    if (const Engine::Asset* asset = ref.Get(); asset && Common::Tools::IsEqualString(asset->name, key)) return asset;
  return nullptr;
}

void RpgDatabase::ReportWrongKind(std::string_view listName, std::size_t index, const std::string& name) {
  Engine::Log::Error("Registry: " + std::string(listName) + "[" + std::to_string(index) + "] '" + name +
                     "' is not of the kind this list holds");
}

// These are compared with an enemy's enemyId, not with its template name.
std::vector<std::string> RpgDatabase::bestiaryExcludedBosses() {
  return {"Rita_1", "Rita_2", "Rita_3", "Fury_1", "Bunch_1", "Bahumot_1"};
}

Engine::GameObject* RpgDatabase::EnemyTemplate(const std::string& templateName) {
  // The handle is tested as well as the entry, so a copy that has been destroyed is made anew.
  if (auto it = m_templates.find(templateName); it != m_templates.end() && it->second) return it->second.Get();
  if (!Engine::World::Current().HasPrefab(templateName)) return nullptr;
  if (!m_templateRoot) {
    Engine::GameObject& root = Engine::GameObject::Create("Enemy templates", &transform());
    // The root is switched off before the first copy is placed below it, so that no template
    // starts out under an active parent.
    root.SetActive(false);
    m_templateRoot = root;
  }
  Engine::GameObject* copy = Engine::GameObject::Instantiate(templateName, &m_templateRoot->transform());
  m_templates[templateName] = copy;
  return copy;
}

// Dead handles are dropped first, and the list is built again only when none is left. The result
// follows the registry's enemy order, and its pointers are not owned by the caller.
std::vector<Engine::GameObject*> RpgDatabase::bestiaryEnemies() {
  std::erase_if(m_bestiaryEnemies, [](const auto& handle) { return !handle; });
  if (m_bestiaryEnemies.empty() && db) {
    const std::vector<std::string> excluded = bestiaryExcludedBosses();
    for (const std::string& templateName : db->enemies) {
      Engine::GameObject* enemy = EnemyTemplate(templateName);
      const EnemyUnitInfo* info = enemy ? enemy->GetComponent<EnemyUnitInfo>() : nullptr;
      if (!info) {
        Engine::Log::Error("Registry: enemy template '" + templateName + "' is missing or has no EnemyUnitInfo");
        continue;
      }
      // Either the enemy's own flag or the fixed list of ids is enough to leave it out.
      if (info->excludeFromBestiary || std::ranges::find(excluded, info->enemyId) != excluded.end()) continue;
      m_bestiaryEnemies.emplace_back(enemy);
    }
  }
  std::vector<Engine::GameObject*> out;
  for (const auto& handle : m_bestiaryEnemies) out.push_back(handle.Get());
  return out;
}

// Tries the key as an item, an ability or talent, an enchantment and a status effect, in that
// order. The first candidate that Bind accepts ends the search, so a name found in several kinds
// can still reach a later one. If none is accepted, the path and key go into misses.
void RpgDatabase::SaveRefs::Defer(Engine::AssetRefBase& ref, const std::string& path) {
  const std::string& key = ref.name();
  // The last slot stays null until a status effect with this name is found; the loop below skips
  // null slots.
  const Engine::Asset* candidates[] = {GetItem(key), GetAbility(key), GetEnchantment(key), nullptr};
  if (const RpgDatabaseHolder* holder = DB())
    for (const auto& status : holder->statusEffects)
      if (status.Get() && Common::Tools::IsEqualString(status->name, key)) {
        candidates[3] = status.Get();
        break;
      }
  for (const Engine::Asset* asset : candidates)
    if (asset && ref.Bind(asset)) return;
  misses.push_back(path + ": no registry entry named '" + key + "'");
}

}  // namespace Orv::Rpg
