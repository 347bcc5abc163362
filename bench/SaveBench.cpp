/*
 * Times a full save and a full load of a large game held in memory. LateGameData writes the assets
 * as JSON text; LateGame loads that text and builds from it the controllers, party, heroes and
 * quests that the Saver works on. Each benchmark makes its own LateGame before its loop, so the
 * set-up stays out of the timing. Both use the same folder and the slot name saveslot1, and the
 * read benchmark saves once itself, so it can run alone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/save/Saver.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/data/RefTo.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/data/RpgTypes.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitTechs.h"
#include "world/MapUnlocks.h"
#include "world/WorldTypes.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestTracker.h"

using namespace Orv;
using Engine::GameObject;

namespace {

// Forty pieces of equipment, ten techs, eight enchantments and thirty quests, and the registry.
std::string LateGameData() {
  // The items, enchantments and quests each end in a comma, which is valid JSON only because the
  // registry entry follows them and closes the array. The name lists have nothing after them, so
  // there the comma goes before each name but the first: "Blade0","Blade1".
  std::string items, quests, equipment, techs, enchantments, questNames;
  for (int i = 0; i < 40; ++i) {
    items += R"({"type": "Item", "name": "Blade)" + std::to_string(i) +
             R"(", "itemType": 4, "attributes": [{"type": "EquipmentItemAttribute"}]},)";
    equipment += (i ? ",\"Blade" : "\"Blade") + std::to_string(i) + "\"";
  }
  for (int i = 0; i < 10; ++i) {
    items += R"({"type": "Item", "name": "Tech)" + std::to_string(i) + R"(", "itemType": 6},)";
    techs += (i ? ",\"Tech" : "\"Tech") + std::to_string(i) + "\"";
  }
  for (int i = 0; i < 8; ++i) {
    items += R"({"type": "Enchantment", "name": "Ench)" + std::to_string(i) +
             R"(", "statSlot": {"id": 2, "val": 1, "valPerLevel": 1}},)";
    enchantments += (i ? ",\"Ench" : "\"Ench") + std::to_string(i) + "\"";
  }
  for (int i = 0; i < 30; ++i) {
    quests += R"({"type": "Quest", "name": "Quest)" + std::to_string(i) +
              R"(", "tasks": [{"taskType": 1, "triggerName": "Slime", "goal": 5}, {"taskType": 0, "triggerName": "Herb", "goal": 2}]},)";
    questNames += (i ? ",\"Quest" : "\"Quest") + std::to_string(i) + "\"";
  }
  // The registry refers to its contents by asset name alone, so the names listed here must match
  // the entries built above.
  return R"({"assets": [)" + items + quests + R"({"type": "RpgDatabaseHolder", "name": "registry", "equipments": [)" +
         equipment + "], \"talents\": [" + techs + "], \"enchantments\": [" + enchantments + "], \"quests\": [" +
         questNames + "]}]}";
}

// A game late on: 200 enchanted pieces in the bag, four heroes with ten techs and worn pieces
// each, thirty quests, a hundred flags, and a save folder of its own.
struct LateGame {
  // Members are destroyed in reverse order: the world goes before the assets its components point
  // to, and the log capture goes last, so it also covers the teardown.
  Engine::Log::Capture quiet;
  Engine::AssetDatabase data;
  Engine::World world;
  Vellora::Saver* saver = nullptr;

  LateGame() {
    // The type names in the JSON text can be loaded only once they are registered, so this comes
    // before LoadText.
    Rpg::RegisterRpgTypes();
    Rpg::RegisterWorldTypes();
    data.LoadText(LateGameData(), "late-game.json");
    data.ResolveReferences();
    // Memory where there is some, so that the figures are the game's and not the disk's.
    std::error_code ec;
    // The error code overload makes a failed check of /dev/shm count as "no" instead of throwing,
    // and the system's temporary folder is used then.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    Engine::Application::SetPersistentDataPath(base / "vellora-save-bench");
    auto& controllers = GameObject::Create("Controllers");
    auto& vars = controllers.AddComponent<Common::GameVariables>();
    controllers.AddComponent<Common::GameToolbox>();
    controllers.AddComponent<Rpg::RpgOptions>();
    controllers.AddComponent<Rpg::RpgDatabase>().db = data.Get<Rpg::RpgDatabaseHolder>("registry");
    auto& partyObject = GameObject::Create("Party");
    auto& inventory = partyObject.AddComponent<Rpg::Inventory>();
    auto& party = partyObject.AddComponent<Rpg::PlayerParty>();
    auto& tracker = partyObject.AddComponent<Rpg::QuestTracker>();
    auto& bestiary = partyObject.AddComponent<Rpg::Bestiary>();
    // The numbers differ by enemy: Enemy0 gets 1 and Enemy39 gets 40.
    for (int i = 0; i < 40; ++i) bestiary.KillMonster("Enemy" + std::to_string(i), i + 1);
    partyObject.AddComponent<Rpg::MapUnlocks>();
    controllers.AddComponent<Rpg::RpgController>().playerParty = &party;
    saver = &GameObject::Create("Vellora").AddComponent<Vellora::Saver>();
    for (int i = 0; i < 100; ++i) vars.AddFlag("FLAG_" + std::to_string(i));
    // Makes a new slot on each call, so the bag and the heroes share no slot objects, only the
    // assets behind them. The index fixes the result: 7 gives Blade7 at level 3 with Ench7, Ench0
    // and Ench1, the last two wrapping round the eight enchantments, paired with 1, 2 and 3. Over
    // 200 pieces each of the forty blades comes up five times.
    auto piece = [&](int i) {
      auto slot = std::make_shared<Rpg::InventorySlot>(data.Get<Rpg::Item>("Blade" + std::to_string(i % 40)));
      slot->level = 1 + i % 5;
      for (int e = 0; e < 3; ++e)
        slot->enchantments.push_back({Rpg::RefTo(data.Get<Rpg::Enchantment>("Ench" + std::to_string((i + e) % 8))), e + 1});
      return slot;
    };
    for (int i = 0; i < 200; ++i) inventory.equipments.push_back(piece(i));
    for (const char* id : {"Dorvan", "Miravel", "Selvine", "Haldor"}) {
      auto& hero = GameObject::Create(id);
      hero.AddComponent<Rpg::HeroUnitInfo>().heroID = id;
      hero.AddComponent<Rpg::UnitState>();
      hero.AddComponent<Rpg::UnitStats>();
      auto& techs = hero.AddComponent<Rpg::UnitTechs>();
      auto& worn = hero.AddComponent<Rpg::UnitEquipment>();
      hero.AddComponent<Rpg::UnitAbilities>();
      for (int t = 0; t < 10; ++t) techs.data.techs.emplace_back(data.Get<Rpg::Item>("Tech" + std::to_string(t)), 2);
      // Slots() gives pointers to the slot pointers, so the assignment changes the equipment
      // itself. The hero joins heroList only afterwards, so the index is 0 for the first hero and
      // 3 for the last, and one hero wears copies of the same piece in each slot.
      for (Rpg::InventorySlotPtr* slot : worn.data.Slots()) *slot = piece(static_cast<int>(party.heroList.size()));
      party.heroList.emplace_back(&hero);
      party.activeParty.emplace_back(&hero);
    }
    world.Step(Engine::Runner::kFrame);
    for (int i = 0; i < 30; ++i) tracker.AddQuest(data.Get<Rpg::Quest>("Quest" + std::to_string(i)));
  }
};

}  // namespace

// The running game captured, written as text, scrambled and put durably in its slot file.
static void BM_SaveLateGameWrite(benchmark::State& state) {
  LateGame game;
  for (auto _ : state) game.saver->Save("saveslot1");
  // Read after the loop, so it is the size of the last file written. This form of file_size throws
  // when the file does not exist.
  state.counters["bytes"] = static_cast<double>(
      std::filesystem::file_size(Engine::Application::PersistentDataPath() / "Save" / "saveslot1.sav"));
}
BENCHMARK(BM_SaveLateGameWrite)->Unit(benchmark::kMillisecond);

// The slot file read, unscrambled, parsed, checked and put back into the running game.
static void BM_SaveLateGameRead(benchmark::State& state) {
  LateGame game;
  // Gives Load a file to read; it is written before the loop and so is not timed.
  game.saver->Save("saveslot1");
  for (auto _ : state) game.saver->Load("saveslot1");
}
BENCHMARK(BM_SaveLateGameRead)->Unit(benchmark::kMillisecond);
