#pragma once
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "rpg/Bestiary.h"
#include "rpg/data/RefTo.h"
#include "rpg/units/UnitAbilities.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitTechs.h"
#include "tests/support/rpg/PartyFixture.h"
#include "world/MapUnlocks.h"
#include "world/WorldTypes.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Testing {

// A running game for the save: the RPG test content and tests/app/save/testdata (an item of
// each bag, two quests, the registry "saveRegistry"), the world-state store, the quest tracker,
// bestiary and map unlocks beside the party, and heroes with stats, techs on the test tree, equipment and
// abilities.
class SaveWorld : public PartyFixture {
 public:
  SaveWorld() {
    Rpg::RegisterWorldTypes();
    assets.LoadFile(std::filesystem::path(ORV_TESTS_DIR) / "app" / "save" / "testdata" / "save.json");
    assets.ResolveReferences();
    database->db = &Asset<Rpg::RpgDatabaseHolder>("saveRegistry");
    controllers->AddComponent<Common::GameVariables>();
    controllers->AddComponent<Common::GameToolbox>();
    tracker = &party->gameObject().AddComponent<Rpg::QuestTracker>();
    bestiary = &party->gameObject().AddComponent<Rpg::Bestiary>();
    unlocks = &party->gameObject().AddComponent<Rpg::MapUnlocks>();
  }

  // A roster hero with every part the save keeps; active unless `reserve`.
  Engine::GameObject& Hero(const std::string& id, bool reserve = false) {
    Engine::GameObject& hero = AddHero(id);
    hero.AddComponent<Rpg::UnitTechs>().techTreeSlot.techTree = Rpg::RefTo(&Asset<Rpg::TechTree>("HeroTree"));
    hero.AddComponent<Rpg::UnitEquipment>();
    hero.AddComponent<Rpg::UnitAbilities>();
    if (reserve) {
      party->activeParty.pop_back();
      party->inactiveParty.emplace_back(&hero);
    }
    return hero;
  }

  Rpg::InventorySlotPtr Slot(const std::string& item, int32_t quantity = 1) const {
    return std::make_shared<Rpg::InventorySlot>(&ItemAsset(item), quantity);
  }
  const Rpg::Quest& QuestAsset(const std::string& name) const { return Asset<Rpg::Quest>(name); }
  Common::GameVariables& Variables() const { return Common::GameToolbox::Variables(); }

  Rpg::QuestTracker* tracker = nullptr;
  Rpg::Bestiary* bestiary = nullptr;
  Rpg::MapUnlocks* unlocks = nullptr;
};

}  // namespace Orv::Testing
