#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "tests/support/rpg/PartyFixture.h"
#include "tests/support/world/FakeNotificationPopup.h"
#include "world/MapUnlocks.h"
#include "world/WorldTypes.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestEventManager.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Testing {

using Names = std::vector<std::string>;
using Popups = std::vector<std::pair<std::string, float>>;

// The quests of a running game on any party fixture: tests/world/quests/testdata loaded, a world
// store, the quest hub and a popup on "Controllers"; the party's object carries the quest tracker
// and the map unlocks.
struct QuestPieces {
  template <class Fixture>
  void AddTo(Fixture& f) {
    Rpg::RegisterWorldTypes();
    f.assets.LoadFile(std::filesystem::path(ORV_TESTS_DIR) / "world" / "quests" / "testdata" / "quests.json");
    f.assets.ResolveReferences();
    if (!f.controllers->template GetComponent<Common::GameToolbox>()) {
      f.controllers->template AddComponent<Common::GameVariables>();
      f.controllers->template AddComponent<Common::GameToolbox>();
    }
    hub = &f.controllers->template AddComponent<Rpg::QuestEventManager>();
    popup = &f.controllers->template AddComponent<FakeNotificationPopup>();
    tracker = &f.party->gameObject().template AddComponent<Rpg::QuestTracker>();
    unlocks = &f.party->gameObject().template AddComponent<Rpg::MapUnlocks>();
  }

  Rpg::QuestEventManager* hub = nullptr;
  FakeNotificationPopup* popup = nullptr;
  Rpg::QuestTracker* tracker = nullptr;
  Rpg::MapUnlocks* unlocks = nullptr;
};

// The party fixture with the quest pieces, the quests' registry and one hero (Ayla, tagged
// "Player"). One frame has run, so the party relays its inventory to the hub.
class QuestWorld : public PartyFixture, public QuestPieces {
 public:
  QuestWorld() {
    AddTo(*this);
    database->db = &Asset<Rpg::RpgDatabaseHolder>("questRegistry");
    hero = &AddHero("Ayla");
    hero->SetTag("Player");
    world.Step(Engine::Runner::kFrame);
    changed = tracker->OnQuestChanged.Add([this] { ++questChanged; });
  }

  const Rpg::Quest& QuestAsset(const std::string& name) const { return Asset<Rpg::Quest>(name); }
  std::shared_ptr<Rpg::QuestSlot> Slot(const std::string& name) const { return tracker->GetQuest(&QuestAsset(name)); }
  Rpg::QuestStatus Status(const std::string& name) const {
    auto slot = Slot(name);
    return slot ? slot->status : Rpg::QuestStatus::notTaken;
  }
  void Give(const std::string& item, int32_t quantity) {
    Rpg::InventorySlot slot(&ItemAsset(item), quantity);
    inventory->AddInventory(&slot, true);
  }
  Common::GameVariables& Store() const { return Common::GameToolbox::Variables(); }

  Engine::GameObject* hero = nullptr;
  int questChanged = 0;
  Engine::Connection changed;
};

}  // namespace Orv::Testing
