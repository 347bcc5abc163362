// Save files: any bytes as a slot file (the first byte's low bit chooses raw file bytes or a text
// that is scrambled first, so that mutations reach the JSON too; the text may be a base document
// with edge numbers put in, tests/fuzz/EdgeNumbers.h) go through the whole load into a
// running game. A refused file changes nothing; a loaded one leaves a game that saves and reads
// back as it is, and loads again to itself.
#include <memory>

#include "app/save/Saver.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "framework/core/DateTime.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "framework/game/SaveHelper.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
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
#include "tests/fuzz/EdgeNumbers.h"
#include "tests/fuzz/FuzzTarget.h"
#include "world/MapUnlocks.h"
#include "world/WorldTypes.h"
#include "world/quests/QuestTracker.h"

using namespace Orv;
using Engine::GameObject;
using Fuzz::Check;
using Vellora::SaveFile;

namespace {
// Writes the input to a save slot, loads it into a small game and compares SaveFile snapshots from
// before and after. An accepted load is also taken through JSON text and loaded once more. The
// asset database is built once and shared by all inputs, while the world with its heroes and
// controllers is made anew for each. The assets refer to one another by name: renaming one here
// means renaming it in the registry's lists too.
constexpr const char* kData = R"({"assets": [
  {"type": "Item", "name": "Potion", "itemType": 0},
  {"type": "Item", "name": "Herb", "itemType": 3},
  {"type": "Item", "name": "Slash", "itemType": 2},
  {"type": "Item", "name": "BronzeSword", "itemType": 4, "attributes": [{"type": "EquipmentItemAttribute"}]},
  {"type": "Enchantment", "name": "Might", "statSlot": {"id": 2, "val": 4, "valPerLevel": 1}},
  {"type": "Quest", "name": "Slimes", "tasks": [{"taskType": 1, "triggerName": "Slime", "goal": 3}]},
  {"type": "RpgDatabaseHolder", "name": "registry", "consumables": ["Potion"], "components": ["Herb"],
   "abilities": ["Slash"], "equipments": ["BronzeSword"], "enchantments": ["Might"], "quests": ["Slimes"]}
]})";

// The types are registered before the text that names them is loaded, and references are resolved
// once all assets are in. The static initializer does this on the first call; later calls return
// the same database.
const Engine::AssetDatabase& Data() {
  static const std::unique_ptr<Engine::AssetDatabase> db = [] {
    Rpg::RegisterRpgTypes();
    Rpg::RegisterWorldTypes();
    auto d = std::make_unique<Engine::AssetDatabase>();
    d->LoadText(kData, "save-fuzz.json");
    d->ResolveReferences();
    return d;
  }();
  return *db;
}

// Enters the new hero in heroList and in exactly one of activeParty and inactiveParty, as the flag
// says.
GameObject& Hero(Rpg::PlayerParty& party, const char* id, bool active) {
  auto& hero = GameObject::Create(id);
  hero.AddComponent<Rpg::HeroUnitInfo>().heroID = id;
  hero.AddComponent<Rpg::UnitState>();
  hero.AddComponent<Rpg::UnitStats>();
  hero.AddComponent<Rpg::UnitTechs>();
  hero.AddComponent<Rpg::UnitEquipment>();
  hero.AddComponent<Rpg::UnitAbilities>();
  party.heroList.emplace_back(&hero);
  (active ? party.activeParty : party.inactiveParty).emplace_back(&hero);
  return hero;
}

// Save takes its values from the running game, so the controllers and the party must exist before
// this is called.
SaveFile Captured() {
  SaveFile f;
  f.Save();
  return f;
}
}  // namespace

ORV_FUZZ_TARGET(save_file) {
  const Engine::AssetDatabase& data = Data();
  Engine::World world;
  // The clock starts from a fixed time, so that the same input does not depend on the day it is
  // run.
  world.System<Common::LocalClock>().Set(Common::DateTime::FromLocal(2026, 12, 18, 15, 4, 5));
  auto& controllers = GameObject::Create("Controllers");
  controllers.AddComponent<Common::GameVariables>();
  controllers.AddComponent<Common::GameToolbox>();
  controllers.AddComponent<Rpg::RpgOptions>();
  controllers.AddComponent<Rpg::RpgDatabase>().db = data.Get<Rpg::RpgDatabaseHolder>("registry");
  auto& partyObject = GameObject::Create("Party");
  partyObject.AddComponent<Rpg::Inventory>();
  auto& party = partyObject.AddComponent<Rpg::PlayerParty>();
  partyObject.AddComponent<Rpg::QuestTracker>();
  partyObject.AddComponent<Rpg::Bestiary>();
  partyObject.AddComponent<Rpg::MapUnlocks>();
  controllers.AddComponent<Rpg::RpgController>().playerParty = &party;
  Hero(party, "Dorvan", true);
  Hero(party, "Haldor", false);
  auto& saver = GameObject::Create("Vellora").AddComponent<Vellora::Saver>();
  // One frame runs before the first snapshot, so that what the components do in it is not taken
  // for a change made by the load.
  world.Step(Engine::Runner::kFrame);

  // The first byte only chooses the form and is not part of the content: after '1' (0x31, low bit
  // set) the rest is scrambled, after '0' (0x30) it is written as it stands. Empty input is
  // handled apart because substr(1) would throw on it.
  std::string bytes = input.empty() ? std::string() : std::string(input.substr(1));
  if (!input.empty() && (input[0] & 1)) {
    try {
      // The assignment happens only if both calls return, so a throw leaves bytes unchanged.
      bytes = Common::SaveHelper::XORry(Fuzz::WithEdgeNumbers(bytes), Common::SaveHelper::SaveKey());
    } catch (const std::invalid_argument&) {
      // Not text: it goes to the file as it is.
    }
  }
  Common::SaveHelper::WriteSlotFile("saveslot1", saver.folderName, saver.fileExtension, bytes);

  const SaveFile before = Captured();
  bool loaded = false;
  try {
    saver.Load("saveslot1");
    loaded = true;
  } catch (const std::exception&) {
  }
  // Taken whether or not the load threw: a refusal halfway through would show here as a
  // difference.
  const SaveFile after = Captured();
  if (!loaded) {
    Check(after == before, "a refused save changed the game");
    return;
  }
  std::vector<std::string> problems;
  const SaveFile back = SaveFile::FromJsonText(after.ToJsonText(), problems);
  Check(problems.empty(), "a written save reads back with problems");
  Check(back == after, "a written save reads back as another");
  // The game already holds this state, so loading it again must change nothing, for instance add
  // no item a second time.
  back.Load();
  Check(Captured() == after, "loading a written save changes the game");
}
