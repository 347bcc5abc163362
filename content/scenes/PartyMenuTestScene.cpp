/*
 * Sets up a small running game for trying the party screens without a level or the real hub. The
 * build function makes the party, its heroes and the screens, then hands them to a hub and a
 * seeding component, which do their work in Start. The hub lists the screens as rows and opens the
 * chosen one with the party, or with a hero picked first. The party object also carries the
 * bestiary and quest tracker that the seeding fills.
 */
#include "content/scenes/PartyMenuTestScene.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "content/scenes/BattleInterface.h"
#include "content/scenes/Battlers.h"
#include "content/scenes/Interface.h"
#include "content/scenes/MenuParts.h"
#include "content/scenes/PartyMenus.h"
#include "content/scenes/RunningGame.h"
#include "engine/camera/Camera.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/text/LocStrings.h"
#include "menus/common/InfoUI.h"
#include "menus/party/PartyMenuEquipmentMenu.h"
#include "menus/party/PartyMenuHeroSelectMenu.h"
#include "menus/party/PartyMenuInventoryMenu.h"
#include "menus/party/PartyMenuTechMenu.h"
#include "menus/party/QuestMenuUI.h"
#include "menus/party/StatusMenuUI.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/Inventory.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitTechs.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Content {

using namespace Engine;

namespace {

// The stand-in for the party hub: one row per screen, each opened as the hub opens it.
class PartyMenuTestHub : public Component, public Common::IMultiMenu {
 public:
  // These handles are looked up again at each use and checked, so a missing object leaves that
  // step out.
  Handle<Common::UIController> panel;
  Handle<Common::SelectionMenu> menu;
  Handle<Rpg::PlayerParty> party;
  // Must be filled before a row is chosen, as the row commands use the screens without a check.
  PartyMenus screens;

  void Start() override {
    // Gives itself to the menu controller instead of showing its own panel. Without a controller
    // the hub does not open by itself.
    if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(*this, true);
  }
  // Rebuilds the whole list at each showing. The panel and the info strip come first, so they
  // appear even when the list or the party is gone.
  void ShowMenu() override {
    if (Common::UIController* p = panel.Get()) p->Show();
    if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance())
      strip->Show(Common::LocStrings::MenuParty().Value(), false, true, true, true);
    Common::SelectionMenu* list = menu.Get();
    if (!list) return;
    // Clears the rows of an earlier showing, which would otherwise stand there twice. With no
    // party the list then stays empty.
    list->DestroyButtons();
    Rpg::PlayerParty* p = party.Get();
    if (!p) return;
    // The commands hold this hub and the plain party pointer read above; the next showing replaces
    // them with fresh ones.
    auto add = [&](const std::string& name, std::function<void()> open) {
      list->AddButton(std::make_shared<Rpg::GenericButtonInfoCommand>(name, name, std::move(open)), false, true, false);
    };
    add("Items", [this, p] { screens.items->CallMenu(*p); });
    add("Recover", [this, p] { screens.recover->CallMenu(*p); });
    // Equipment and tech belong to one hero, so these two rows open the hero selection first, and
    // its callback opens the screen for the hero picked.
    add("Equipment", [this, p] {
      screens.heroSelect->CallMenu(*p, [this](GameObject& hero) { screens.equipment->CallMenu(hero); }, false, true);
    });
    add("Tech", [this, p] {
      screens.heroSelect->CallMenu(*p, [this](GameObject& hero) { screens.tech->CallMenu(hero); }, true, false);
    });
    add("Status", [this, p] { screens.status->CallMenu(*p); });
    add("Quest", [this, p] { screens.quests->CallMenu(*p); });
    // Comes last, once there are rows to select.
    list->SelectFirstButton();
  }
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override {
    if (Common::UIController* p = panel.Get()) p->Hide();
  }
  void SelectIndex(int index) override {
    if (Common::SelectionMenu* list = menu.Get()) list->SelectIndex(index);
  }
  int GetSelectedIndex() override {
    const Common::SelectionMenu* list = menu.Get();
    // -1 stands for no list.
    return list ? list->GetSelectedButtonIndex() : -1;
  }
};

Rpg::PlayerParty& BuildGame() {
  Rpg::PlayerParty& party =
      BuildRunningGame({"Potion", "Potion", "Potion", "HiPotion", "Ether", "RevivalLeaf", "FireBomb", "IceBomb", "SlimeGel",
                        "Herb", "BronzeSword", "IronSword", "AshBow", "VigorRing", "PowerBand", "LuckyCoin", "CatCollar"});
  // Both records go on the party's own object, because the seeding looks them up through the
  // party.
  party.gameObject().AddComponent<Rpg::Bestiary>();
  party.gameObject().AddComponent<Rpg::QuestTracker>();
  return party;
}

// The bestiary reads the registry's enemies from templates: each one's identity and stats.
void RegisterEnemyTemplates(World& world) {
  for (const auto* enemy : AssetDatabase::Main().All<EnemyPrefab>()) {
    // The first template under a name stays, so building the scene again in the same world does
    // not register it twice.
    if (world.HasPrefab(enemy->name)) continue;
    // Captures the asset's pointer and reads it only when the template is built, so the asset must
    // stay loaded until then.
    world.RegisterPrefab(enemy->name, [enemy](GameObject& go) {
      auto& info = go.AddComponent<Rpg::EnemyUnitInfo>();
      info.enemyId = enemy->enemyId;
      info.unitName = enemy->unitName;
      info.isBoss = enemy->isBoss;
      info.isSecondForm = enemy->isSecondForm;
      info.excludeFromBestiary = enemy->excludeFromBestiary;
      go.AddComponent<Rpg::UnitStats>().enemyTemplate = enemy->stats.Get();
    });
  }
}

// Some play to show: points to spend, kills, steps and a quest taken.
class PartyMenuTestSeed : public Component {
 public:
  Handle<Rpg::PlayerParty> party;

  void Start() override {
    Rpg::PlayerParty* p = party.Get();
    if (!p) return;
    // Runs before the values below are set, so they stand over whatever it fills in.
    p->InitData();  // the bag as a new game fills it
    for (const auto& hero : p->activeParty)
      if (auto* stats = hero ? hero->GetComponent<Rpg::UnitStats>() : nullptr) {
        stats->data.tp = 2.0f;
        // Halved but kept at 1 or more: 90 becomes 45, and 1 stays 1 instead of dropping to 0.5.
        // The hurt heroes give the recovery screen something to do.
        stats->data.hp = std::max(1.0f, stats->data.hp * 0.5f);
      }
    p->partyStats.timePlayed = 3661;
    p->partyStats.stepsTaken = 3723.9;
    p->partyStats.battlesWon = 12;
    // Without a registry the kills and the quest are left out; the values above still stand.
    const Rpg::RpgDatabaseHolder* db = Rpg::RpgDatabase::DB();
    // Takes the registry's first two enemies at most, three kills each. A name with no matching
    // asset is passed over but still uses up one of the two places.
    if (Rpg::Bestiary* record = p->bestiary(); record && db)
      for (size_t i = 0; i < db->enemies.size() && i < 2; ++i)
        if (const auto* enemy = AssetDatabase::Main().Get<EnemyPrefab>(db->enemies[i])) record->KillMonster(enemy->enemyId, 3);
    if (auto* tracker = p->GetComponent<Rpg::QuestTracker>(); tracker && db)
      for (const auto* quest : Rpg::RpgDatabase::ListOf<Rpg::Quest>(db->quests, "quests"))
        if (!quest->tasks.empty()) {
          // Puts the first quest that has tasks straight into the tracker's list, then stops, so
          // one quest at most is added.
          tracker->quests.push_back(std::make_shared<Rpg::QuestSlot>(quest));
          break;
        }
  }
};

}  // namespace

// The party comes first because the heroes, the hub and the seeding all refer to it. The screens
// must exist before the hub receives them.
void BuildPartyMenuTestScene(Scene&) {
  Rpg::PlayerParty& party = BuildGame();
  World& world = World::Current();
  RegisterEnemyTemplates(world);
  auto& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();

  std::vector<std::string> problems;
  for (const auto* hero : AssetDatabase::Main().All<HeroPrefab>()) {
    // Only heroes marked to start active are built here; the main scene builds them all.
    if (!hero->startsActive) continue;
    // Spaces the heroes by the party's starting members so far: none gives x 0, one gives 2, two
    // give 4.
    const float x = static_cast<float>(party.initialParty.size()) * 2.0f;
    GameObject& made = BuildHero(*hero, party, {x, 0.0f, 0.0f}, problems);
    made.AddComponent<Rpg::UnitTechs>().techTreeSlot.techTree = hero->techTree;
  }
  // Problems are gathered over all heroes and logged afterwards, so one faulty hero does not keep
  // the rest from being built.
  for (const auto& problem : problems) Log::Error("PartyMenuTest: " + problem);

  CreateEventSystem();
  GameObject& canvas = CreateCanvas();
  BuildBattleInterface(canvas);
  PartyMenus screens = BuildPartyMenus(canvas);

  // 40 units wider than a row, which leaves a margin of 20 on both sides of the column placed at x
  // 20.
  Common::UIController& panel = MenuParts::Panel("Hub", canvas, {0.0f, 1.0f}, {20.0f, -180.0f}, {MenuParts::kRowWidth + 40.0f, 500.0f});
  // On an object of its own: the panel starts hidden, and a hidden object's components never start.
  auto& hub = GameObject::Create("HubController").AddComponent<PartyMenuTestHub>();
  hub.panel = panel;
  auto& rows = MenuParts::RowColumn(panel.gameObject(), {20.0f, -20.0f}, MenuParts::kRowWidth).AddComponent<Common::SelectionMenu>();
  // A template name, not an object: RegisterRows must have registered it in this world before the
  // hub adds its rows.
  rows.buttonTemplate = MenuParts::kPlainRow;
  hub.menu = rows;
  hub.party = &party;
  hub.screens = screens;
  // The party is assigned after the component is added, so the seeding has to wait for Start.
  GameObject::Create("Seed").AddComponent<PartyMenuTestSeed>().party = &party;
}

}  // namespace Orv::Content
