/*
 * Gathers the templates an enemy can summon from its ability items, and ties each content data
 * class to the type name that data files use for it.
 */
#include "content/ContentTypes.h"

#include "rpg/items/AbilityKinds.h"

namespace Orv::Content {

namespace {
// An item that is null, has no summon attribute or names no template adds nothing, so callers can
// pass unset references.
void AddSummon(std::vector<std::string>& out, const Rpg::Item* item) {
  if (!item) return;
  if (const auto* summon = item->GetAttribute<Rpg::SummonAbilityItemAttribute>(); summon && !summon->summon.empty())
    out.push_back(summon->summon);
}
}  // namespace

// Duplicates stay in the list when several abilities summon the same template. The AI's maps are
// walked in order of field name, not in the order of the data file.
std::vector<std::string> EnemyPrefab::Summons() const {
  std::vector<std::string> out;
  AddSummon(out, defaultAttack.item.Get());
  for (const auto& slot : abilities) AddSummon(out, slot.item.Get());
  for (const auto& [field, slot] : ai.slots) AddSummon(out, slot.item.Get());
  for (const auto& [field, list] : ai.slotLists)
    for (const auto& slot : list) AddSummon(out, slot.item.Get());
  for (const auto& [field, item] : ai.items) AddSummon(out, item.Get());
  for (const auto& [field, list] : ai.itemLists)
    for (const auto& item : list) AddSummon(out, item.Get());
  return out;
}

void RegisterContentTypes() {
  using Engine::AssetDatabase;
  AssetDatabase::RegisterType<EnemyPrefab>("EnemyPrefab");
  AssetDatabase::RegisterType<HeroPrefab>("HeroPrefab");
  AssetDatabase::RegisterType<FloorContent>("FloorContent");
  AssetDatabase::RegisterType<ShopStock>("ShopStock");
  AssetDatabase::RegisterType<TutorialPage>("TutorialPage");
  AssetDatabase::RegisterType<GuidePage>("GuidePage");
  AssetDatabase::RegisterType<Credits>("Credits");
  AssetDatabase::RegisterType<TownTalk>("TownTalk");
  AssetDatabase::RegisterType<FishingWaters>("FishingWaters");
}

}  // namespace Orv::Content
