/*
 * Drives travel on the world map: a list of destinations, a second list of floors or quest places,
 * and the scene change that ends both. Confirming a destination either leaves for the town
 * directly or passes the destination to the floor menu, which keeps its own copy and builds its
 * rows from it. The party's quests and unlocks decide which rows and icons appear, and they are
 * read afresh each time a list is built. The exiting and entering flags let one confirmation
 * through per opening, and CallMenu resets them. The map scene's component keeps the root menu
 * open, and the minimap switch at the end stands apart from the rest.
 */
#include "app/screens/MapMenuUI.h"

#include <algorithm>

#include "app/screens/MainMenuUI.h"
#include "app/screens/PartyMenuMainMenu.h"
#include "app/screens/ScreenRows.h"
#include "engine/core/World.h"
#include "engine/script/Tween.h"
#include "framework/core/Tags.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/services/CameraController.h"
#include "framework/text/LocStrings.h"
#include "menus/common/InfoUI.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgDatabase.h"
#include "world/MapUnlocks.h"
#include "world/level/FieldLeader.h"
#include "world/map/ChapterProgress.h"
#include "world/map/MapNode.h"
#include "world/map/Minimap.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Vellora {

using Common::LocStrings;
using Common::MultiMenuController;

namespace {

constexpr const char* kTown = "Town";
constexpr const char* kSpawn = "Default";

MultiMenuController* Menus() { return MultiMenuController::Instance(); }

// The party's quests on the destination that are not finished, in the tracker's order.
std::vector<std::shared_ptr<Rpg::QuestSlot>> QuestsOn(const std::string& sceneName) {
  // A missing tracker gives an empty list, so callers treat it just like a destination without
  // quests.
  const Rpg::QuestTracker* quests = Rpg::QuestTracker::OfParty();
  return quests ? quests->GetQuestsOnMapScene(sceneName) : std::vector<std::shared_ptr<Rpg::QuestSlot>>{};
}

// Both menus leave through here. The menus are closed before the scene change is asked for, and
// the arrival point is the same kSpawn for each scene.
void ChangeScene(const std::string& scene) {
  if (MultiMenuController* menus = Menus()) menus->CloseAllMenus();
  if (Rpg::RpgController* game = Rpg::RpgController::Instance()) game->ChangeScene(scene, kSpawn);
}

}  // namespace

// ---- Rows ----

MapNodeButtonCommand::MapNodeButtonCommand(Rpg::MapNodeScene scene, MapNodeDelegate enter, MapNodeDelegate select,
                                           Engine::SpriteId icon)
    : mapNodeScene(std::move(scene)), enterMapNode(std::move(enter)), selectMapNode(std::move(select)) {
  // Decided once, when the row is made. A destination unlocked later shows its name only after
  // BuildMenu makes the rows again.
  m_open = Rpg::MapNodeScenes::IsOpen(mapNodeScene);
  if (m_open) {
    const std::string name = mapNodeScene.displayName.Value();
    SetName(name);
    SetDescription("Enter " + name);
    SetIcon(std::move(icon));
  } else {
    SetName(std::string("???"));
    SetDescription(std::string("Unavailable"));
    SetDisabled(true);
  }
}

void MapNodeButtonCommand::Select() {
  // m_open is tested here and in Execute as well as through SetDisabled, so a locked row stays
  // silent even if the list still highlights or confirms it.
  if (m_open && selectMapNode) selectMapNode(mapNodeScene);
}

void MapNodeButtonCommand::Execute() {
  if (m_open && enterMapNode) enterMapNode(mapNodeScene);
}

MapFloorButtonCommand::MapFloorButtonCommand(FloorScene scene, MapFloorDelegate enter)
    : floorScene(std::move(scene)), enterFloor(std::move(enter)) {
  SetName(floorScene.floor);
  SetDescription("Enter " + floorScene.displayName);
  SetIcon(floorScene.icon);
}

void MapFloorButtonCommand::Execute() {
  if (enterFloor) enterFloor(floorScene);
}

// ---- The world map's menu ----

void MapMenuUI::CallMenu() {
  // Arms the Town row again; without this, a menu reopened after one departure would ignore the
  // next confirmation.
  exiting = false;
  if (MultiMenuController* menus = Menus()) menus->NextMenu(*this, true);
}

void MapMenuUI::ShowMenu() {
  ShowPanel();
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) {
    // The strip is shown first and then given its two buttons and help text, which belong to this
    // menu and lead to the main menu and the party hub.
    strip->Show(LocStrings::MenuMap().Value(), false, true, true, false);
    strip->ShowB1(
        LocStrings::Menu().Value(), [this] { DoMainMenu(); }, "Main Menu");
    strip->ShowB2(
        LocStrings::Party().Value(), [this] { DoParty(); }, "Party Menu");
    strip->SetText(LocStrings::MenuMapHelp().Value());
  }
  BuildMenu();
}

void MapMenuUI::BuildMenu() {
  Common::SelectionMenu* list = menu.Get();
  if (!list) return;
  // The old rows go first, since ShowMenu builds the list on each showing and would otherwise add
  // every destination again.
  list->DestroyButtons();
  const Rpg::RpgDatabaseHolder* db = Rpg::RpgDatabase::DB();
  const Rpg::MapNodeScenesDb* destinations = db ? db->mapNodeScenesDb.Get() : nullptr;
  if (destinations) {
    for (const Rpg::MapNodeScene& destination : destinations->mapNodeScenes) {
      const auto quests = QuestsOn(destination.sceneName);
      Engine::SpriteId icon;
      // Quests take precedence over the kind of place: Town with a quest waiting shows a quest
      // icon, and townIcon appears only when it has none.
      if (quests.empty()) {
        icon = destination.sceneName == kTown ? townIcon : mapIcon;
      } else {
        // One main quest is enough. Two side quests and one main quest give mainQuestIcon; two
        // side quests alone give sideQuestIcon.
        const bool main = std::any_of(quests.begin(), quests.end(), [](const auto& slot) {
          return slot && slot->quest && slot->quest->questType == Rpg::QuestType::MainQuest;
        });
        icon = main ? mainQuestIcon : sideQuestIcon;
      }
      auto row = std::make_shared<MapNodeButtonCommand>(
          destination, [this](const Rpg::MapNodeScene& d) { EnterMapNode(d); },
          [this](const Rpg::MapNodeScene& d) { SelectMapNode(d); }, icon);
      list->AddButton(row, false, true, false);
    }
  }
  list->SelectFirstButton();
}

void MapMenuUI::SelectMapNode(const Rpg::MapNodeScene& destination) {
  Engine::GameObject* target = camTarget.Get();
  for (const auto& handle : mapNodeSimples) {
    Rpg::MapNodeSimple* node = handle.Get();
    // The order of the tests matters: Select is called on every live marker, even after one has
    // matched and even without a camera target, so each marker hears which scene is highlighted.
    // Only a marker that answers true goes on to move the camera.
    if (!node || !node->Select(destination.sceneName) || !target) continue;
    Engine::Tweens::Current().Move(target->transform(), node->transform().position(), kGlide, Engine::Ease::InQuad);
  }
}

void MapMenuUI::EnterMapNode(const Rpg::MapNodeScene& destination) {
  // The floor menu opens over this one and the player can come back from it, so this branch leaves
  // exiting alone. Only the trip to Town is final and guarded.
  if (destination.sceneName != kTown) {
    if (MapMenuFloorUI* floors = mapMenuFloorUI.Get()) floors->CallMenu(destination);
    return;
  }
  if (exiting) return;
  exiting = true;
  ChangeScene(kTown);
}

void MapMenuUI::DoMainMenu() {
  if (MainMenuUI* main = MainMenuUI::Instance()) main->CallMenu();
}

void MapMenuUI::DoParty() {
  if (PartyMenuUI* party = PartyMenuUI::Instance()) party->CallMenu();
}

// ---- The floor menu ----

void MapMenuFloorUI::CallMenu(const Rpg::MapNodeScene& destination) {
  // Stored before the push, because ShowMenu and the Setup methods read the destination from this
  // member rather than from an argument.
  mapNodeScene = destination;
  entering = false;
  if (MultiMenuController* menus = Menus()) menus->NextMenu(*this, false);
}

void MapMenuFloorUI::ShowMenu() {
  ShowPanel();
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) {
    // Without the strip's background: it lies over the map's own canvas, this screen's too.
    strip->Show(mapNodeScene.sceneName, true, true, true, false);
    strip->SetText(std::string("Choose a floor to teleport."));
  }
  if (Engine::Label* name = dungeonNameText.Get()) name->text = mapNodeScene.displayName.Value();
  SetupMenu();
}

int MapMenuFloorUI::GetMaxFloors() const {
  if (mapNodeScene.sceneName == Rpg::ChapterProgress::kCave) return 25;
  if (mapNodeScene.sceneName == Rpg::ChapterProgress::kTower) return 6;
  return 1;
}

void MapMenuFloorUI::SetupMenu() {
  // The two main dungeons list floors by number; any other destination lists quest places and free
  // exploring.
  const std::string& scene = mapNodeScene.sceneName;
  if (scene == Rpg::ChapterProgress::kCave || scene == Rpg::ChapterProgress::kTower) SetupEvilMenu();
  else SetupSideDungeonMenu();
}

void MapMenuFloorUI::SetupEvilMenu() {
  floorScenes.clear();
  const Rpg::MapUnlocks* unlocks = Rpg::MapNodeScenes::PartyUnlocks();
  const std::string display = mapNodeScene.displayName.Value();
  // Counts down to 0 inclusive, so the highest floor comes first and floor 0 is asked about too:
  // the tower, with a maximum of 6, is checked for seven floors, 6 to 0. Locked floors are left
  // out rather than shown disabled, and without unlock data the list stays empty.
  for (int n = GetMaxFloors(); n >= 0; --n) {
    const std::string id = Rpg::ChapterProgress::FloorScene(mapNodeScene.sceneName, n);
    if (unlocks && unlocks->IsDunUnlocked(id))
      floorScenes.push_back({LocStrings::Floor().Value() + " " + std::to_string(n), id, display, {}});
  }
  BuildMenu();
}

void MapMenuFloorUI::SetupSideDungeonMenu() {
  floorScenes.clear();
  const std::string display = mapNodeScene.displayName.Value();
  // Quest places come before the explore row. Each one enters the quest's own scene, which need
  // not be the destination's, and is listed without asking the unlocks; these are asked only for
  // exploring.
  for (const auto& slot : QuestsOn(mapNodeScene.sceneName))
    if (slot && slot->quest)
      floorScenes.push_back({slot->quest->questName.Value(), slot->quest->sceneName, display, sideQuestIcon});
  const Rpg::MapUnlocks* unlocks = Rpg::MapNodeScenes::PartyUnlocks();
  if (unlocks && unlocks->CanExplore(mapNodeScene.sceneName))
    floorScenes.push_back({LocStrings::Explore().Value(), mapNodeScene.sceneName, display, {}});
  BuildMenu();
}

void MapMenuFloorUI::BuildMenu() {
  Common::SelectionMenu* list = menu.Get();
  if (!list) return;
  list->DestroyButtons();
  for (const FloorScene& floor : floorScenes)
    list->AddButton(std::make_shared<MapFloorButtonCommand>(floor, [this](const FloorScene& f) { DoEnter(f); }), false,
                    true, false);
  list->SelectFirstButton();
}

void MapMenuFloorUI::DoEnter(const FloorScene& floorScene) {
  // A second confirmation before the scene has changed is dropped. CallMenu clears the flag for
  // the next opening.
  if (entering) return;
  entering = true;
  const std::string scene = floorScene.scene;  // the rows go with the menus
  ScreenRows::ClearStrip();
  ChangeScene(scene);
}

// ---- The map scene ----

void SceneMap::Start() {
  if (Common::CameraController* rig = Rpg::FieldLeader::CameraController())
    rig->SetCameraType(Common::TopDownCameraType::custom, false);
}

void SceneMap::Update() {
  // The callback runs when KeepRootMenu wants the menu open; hidden is the state it keeps between
  // frames, which is why it lives in the component.
  ScreenRows::KeepRootMenu(hidden, [this] {
    if (MapMenuUI* menu = mapMenuUI.Get()) menu->CallMenu();
  });
}

// ---- The minimap switch ----

void MinimapUI::OnEnable() {
  isLarge = false;
  ShowView();
}

void MinimapUI::Toggle() {
  // Looked up only while the handle is empty, so a failed search is tried again on the next
  // toggle. The panels switch even if no minimap is found.
  if (!minimap) {
    if (Engine::GameObject* rig = world().FindWithTag(Common::Tags::minimap))
      minimap = rig->GetComponent<Rpg::Minimap>();
  }
  isLarge = !isLarge;
  ShowView();
}

// Brings both panels and the minimap in line with isLarge, so callers set the flag first. Each
// part may be absent on its own; on enabling, an unset minimap handle means only the panels
// change.
void MinimapUI::ShowView() {
  Common::UIController* small = uiControllerSmall.Get();
  Common::UIController* large = uiControllerLarge.Get();
  if (isLarge) {
    if (small) small->Hide();
    if (large) large->Show();
    if (Rpg::Minimap* map = minimap.Get()) map->SetLarge();
  } else {
    if (small) small->Show();
    if (large) large->Hide();
    if (Rpg::Minimap* map = minimap.Get()) map->SetSmall();
  }
}

}  // namespace Orv::Vellora
