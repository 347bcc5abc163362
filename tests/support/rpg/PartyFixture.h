#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitPlayerParty.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/rpg/RpgFixture.h"

namespace Orv::Testing {

// The RPG test content with a running game: a controller whose party (inventory beside it)
// starts empty; heroes join the active list through AddHero.
class PartyFixture : public RpgFixture {
 public:
  PartyFixture() {
    auto& partyObject = Engine::GameObject::Create("Party");
    inventory = &partyObject.AddComponent<Rpg::Inventory>();
    party = &partyObject.AddComponent<Rpg::PlayerParty>();
    controller = &controllers->AddComponent<Rpg::RpgController>();
    controller->playerParty = party;
  }

  // An active hero at level 1 with 100 HP and MP and the given luck; its stats stay as set.
  Engine::GameObject& AddHero(const std::string& name, float luck = 0.0f) {
    auto& hero = Engine::GameObject::Create(name);
    hero.AddComponent<Rpg::HeroUnitInfo>().heroID = name;
    hero.AddComponent<Rpg::UnitState>();
    hero.AddComponent<Rpg::UnitPlayerParty>().playerParty = party;
    auto& stats = hero.AddComponent<Rpg::UnitStats>();
    stats.alreadyInitialized = true;
    stats.data.maxLevel = 99;
    stats.data.level = 1;
    stats.data.maxHp = stats.data.maxMp = 100;
    stats.data.hp = stats.data.mp = 100;
    stats.data.luck = luck;
    party->heroList.emplace_back(&hero);
    party->activeParty.emplace_back(&hero);
    return hero;
  }

  Rpg::Inventory* inventory = nullptr;
  Rpg::PlayerParty* party = nullptr;
  Rpg::RpgController* controller = nullptr;
};

}  // namespace Orv::Testing
