// The console commands that give the party things: kills, experience, gold, levels, items,
// equipment, abilities, quests and a hero.
#include <stdexcept>

#include "app/console/ConsoleArgs.h"
#include "app/console/RpgCommands.h"
#include "engine/core/GameObject.h"
#include "framework/core/Tools.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/Item.h"
#include "rpg/items/LootSlot.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Rpg {

using namespace ConsoleArgs;

namespace {

// Calls the function for each filled place in the active party and skips places whose handle is
// empty. Party throws when no game is running, so callers need no check of their own.
template <class F>
void ForEachActiveHero(F&& f) {
  for (const auto& handle : Party().activeParty)
    if (Engine::GameObject* hero = handle.Get()) f(*hero);
}

// Finds a component that sits on the same object as the given one. It throws instead of returning
// null, and the text in `what` completes the error line.
template <class T>
T& Sibling(Engine::Component& of, const char* what) {
  T* component = of.GetComponent<T>();
  if (!component) throw std::runtime_error(std::string("the party has no ") + what);
  return *component;
}

// Throws when there is no inventory, so commands that fetch the bag first stop before they give
// anything.
Inventory& Bag() {
  Inventory* bag = Party().partyInventory.Get();
  if (!bag) throw std::runtime_error("the party has no inventory");
  return *bag;
}

const RpgDatabaseHolder& Registry() {
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  if (!db) throw std::runtime_error("the game has no registry");
  return *db;
}

// An optional whole-number argument: the default when none was typed.
std::optional<int32_t> Count(const Values& values, int32_t byDefault) {
  // An empty result means that a word was typed but is no whole number. This keeps "exp abc" a
  // refusal, while "exp" alone uses the default.
  return values.empty() ? std::optional<int32_t>(byDefault) : Int(values[0]);
}

// The enemy id of a registry enemy template.
std::string EnemyIdOf(const std::string& templateName) {
  // The registry lists enemies by template name, but the bestiary counts them by enemy id, so the
  // template has to be looked up. A missing database, template or unit info ends in the same
  // error.
  RpgDatabase* database = RpgDatabase::Instance();
  Engine::GameObject* enemy = database ? database->EnemyTemplate(templateName) : nullptr;
  const EnemyUnitInfo* info = enemy ? enemy->GetComponent<EnemyUnitInfo>() : nullptr;
  if (!info) throw std::runtime_error("enemy template '" + templateName + "' is missing or no enemy");
  return info->enemyId;
}

// Compares with the name's default value, not with the text that Value() returns, and ignores
// letter case. The word "all" matches every item.
bool NameMatches(const Item& item, const std::string& name) {
  return Is(name, "all") || Is(item.displayName.defaultValue, name);
}

}  // namespace

std::string DC_Bestiary::Execute(const Values& values) {
  // Read first, so a missing word is reported before the registry or the party is needed.
  const std::string& which = Arg(values, 0, CommandUsage());
  const auto& enemies = Registry().enemies;
  Bestiary* bestiary = Party().bestiary();
  if (!bestiary) throw std::runtime_error("the party has no bestiary");
  if (Is(which, "all")) {
    for (const std::string& enemy : enemies) bestiary->KillMonster(EnemyIdOf(enemy), 1);
    return "Unlock Bestiary";
  }
  const std::optional<int32_t> index = Int(which);
  if (!index) return "Error: Unlock Bestiary bad param";
  // Indexes start at 0: with 40 enemies, 0 to 39 are accepted. The negative test comes first
  // because the cast would turn -1 into a huge unsigned number.
  if (*index < 0 || static_cast<std::size_t>(*index) >= enemies.size())
    throw std::out_of_range("no enemy at index " + which + " (the registry lists " + std::to_string(enemies.size()) +
                            ")");
  bestiary->KillMonster(EnemyIdOf(enemies[static_cast<std::size_t>(*index)]), 1);
  return "Unlock Bestiary " + which;
}

std::string DC_PartyAddGuide::Execute(const Values&) {
  Party().AddParty("Guide");
  return "Party Add Guide";
}

std::string DC_RpgExp::Execute(const Values& values) {
  const std::optional<int32_t> n = Count(values, 1);
  if (!n) return "[Error] Int expected";
  ForEachActiveHero([&](Engine::GameObject& hero) {
    // The amount is not shared out: "exp 100" with three active heroes gives 100 to each of them.
    if (auto* stats = hero.GetComponent<UnitStats>()) stats->AddExp(static_cast<float>(*n));
  });
  return "Exp " + std::to_string(*n);
}

std::string DC_RpgGold::Execute(const Values& values) {
  // With the default of 0, "gold" alone adds nothing. A negative number is read as well and passed
  // on with its sign.
  const std::optional<int32_t> n = Count(values, 0);
  if (!n) return "[Error] Int expected";
  Bag().AddGold(*n);
  return "Gold Add " + std::to_string(*n);
}

std::string DC_RpgHeal::Execute(const Values&) {
  ForEachActiveHero([](Engine::GameObject& hero) {
    if (auto* stats = hero.GetComponent<UnitStats>()) stats->HealFull();
  });
  return "Heal!";
}

std::string DC_RpgLevelUp::Execute(const Values& values) {
  const std::optional<int32_t> n = Count(values, 1);
  if (!n) return "[Error] Int expected";
  // Rounds stop once no hero can rise any more, so a huge count ends at the level cap.
  for (int32_t round = 0; round < *n; ++round) {
    // Tells whether this round raised anyone. With one hero two levels below the cap, "lvlup 5"
    // raises it in the first two rounds, and the third changes nothing and ends the loop. A count
    // of 0 or less runs no round at all.
    bool rose = false;
    ForEachActiveHero([&](Engine::GameObject& hero) {
      auto* stats = hero.GetComponent<UnitStats>();
      if (!stats) return;
      const int32_t before = stats->GetLevel();
      stats->LevelUp();
      rose = rose || stats->GetLevel() != before;
    });
    if (!rose) break;
  }
  return "Level Up!";
}

std::string DC_RpgGiveItem::Execute(const Values& values) {
  const std::string& which = Arg(values, 0, "item <id> | item all");
  Inventory& bag = Bag();
  // Null items are skipped, which covers both an id the database does not find and an empty entry
  // in a registry list.
  auto give = [&](const Item* item) {
    if (!item) return;
    const InventorySlot slot(item, 99);
    bag.AddInventory(&slot, true);
  };
  if (Is(which, "all")) {
    const RpgDatabaseHolder& db = Registry();
    // Equipment and abilities are not among these lists; they have their own commands, "equip" and
    // "skill".
    for (const auto* list : {&db.consumables, &db.bombs, &db.components, &db.misc})
      for (const auto& item : *list) give(item.Get());
  } else {
    // A single item is looked up by its id, unlike equipment and skills, which are matched by
    // display name.
    give(RpgDatabase::GetItem(which));
  }
  return "Add Item " + which;
}

std::string DC_RpgGiveEquip::Execute(const Values& values) {
  const std::string& which = Arg(values, 0, CommandUsage());
  Inventory& bag = Bag();
  for (const auto& ref : Registry().equipments) {
    const Item* item = ref.Get();
    // The loop goes on after a match, so pieces that share a display name are all given.
    if (!item || !NameMatches(*item, which)) continue;
    // Built anew for each piece, so "equip all" draws a separate level for each one. The quality
    // limits run from common to divine.
    LootInfo roll;
    roll.level = Common::Tools::Random(1, 5);
    roll.reroll = true;
    roll.useFloorLevel = false;
    roll.minimumQuality = InventorySlotQuality::common;
    roll.maximumQuality = InventorySlotQuality::divine;
    bag.AddInventory(LootSlot::GetTreasure(roll, item), true);
  }
  return "Add equip " + which;
}

std::string DC_RpgGiveSkill::Execute(const Values& values) {
  const std::string& which = Arg(values, 0, CommandUsage());
  for (const auto& ref : Registry().abilities) {
    const Item* item = ref.Get();
    if (!item || !NameMatches(*item, which)) continue;
    // One slot at level 1 is built for each matching ability and offered to each active hero;
    // heroes without an abilities component are passed over.
    const AbilitySlot slot(item, 1);
    ForEachActiveHero([&](Engine::GameObject& hero) {
      if (auto* abilities = hero.GetComponent<UnitAbilities>()) abilities->EquipAbility(slot);
    });
  }
  return "Add skill " + which;
}

std::string DC_RpgGiveQuest::Execute(const Values& values) {
  if (values.empty()) return "[Error] invalid parameters";
  if (!Is(values[0], "add")) return "[Error] Invalid Entry";
  // The word "add" was at index 0, so the id is at index 1; "quest add" alone therefore fails with
  // "argument 2 missing" before the tracker is fetched.
  const std::string& which = Arg(values, 1, "quest add <id> | quest add all");
  QuestTracker& tracker = Sibling<QuestTracker>(Party(), "quest tracker");
  if (Is(which, "all")) {
    // The fourth quest of each chain is the one whose completion the achievement table rewards.
    // The ids are in lower case here, which that lookup allows for.
    for (const char* id : {"qs_cat_1", "qs_cat_2", "qs_cat_3", "qs_cat_4", "qs_koohii_1", "qs_koohii_2", "qs_koohii_3",
                           "qs_koohii_4"})
      tracker.AddQuest(RpgDatabase::GetQuest<Quest>(id));
  } else {
    tracker.AddQuest(RpgDatabase::GetQuest<Quest>(which));
  }
  return "Quest Add";
}

}  // namespace Orv::Rpg
