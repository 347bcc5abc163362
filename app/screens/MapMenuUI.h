#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/input/Command.h"
#include "app/screens/ScreenRows.h"
#include "app/screens/ScreenRows.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"
#include "rpg/data/MapNodeScenesDb.h"

namespace Orv::Rpg {
class Minimap;
class MapNodeSimple;
}  // namespace Orv::Rpg

namespace Orv::Vellora {

// One row of the floor menu: its label, the scene it enters and the destination's name.
struct FloorScene {
  std::string floor;
  std::string scene;
  std::string displayName;
  Engine::SpriteId icon;
};

using MapNodeDelegate = std::function<void(const Rpg::MapNodeScene&)>;
using MapFloorDelegate = std::function<void(const FloorScene&)>;

// A destination's row: its name when unlocked, else "???", disabled. Highlighting and confirming
// reach the callbacks only for an unlocked destination.
class MapNodeButtonCommand : public Common::Command {
 public:
  Rpg::MapNodeScene mapNodeScene;
  MapNodeDelegate enterMapNode;
  MapNodeDelegate selectMapNode;

  MapNodeButtonCommand(Rpg::MapNodeScene scene, MapNodeDelegate enter, MapNodeDelegate select, Engine::SpriteId icon);
  void Select() override;
  void Execute() override;

 private:
  bool m_open = false;
};

// A floor's row: "Enter " and the destination's name; confirming enters the floor.
class MapFloorButtonCommand : public Common::Command {
 public:
  FloorScene floorScene;
  MapFloorDelegate enterFloor;

  MapFloorButtonCommand(FloorScene floorScene, MapFloorDelegate enter);
  void Execute() override;
};

class MapMenuFloorUI;

// The world map's menu: every destination of the registry in order, an icon for the quests that
// wait there. Highlighting one glides the map camera to its marker; "Town" is entered at once,
// any other destination opens its floor menu. It is the root of the map's menu run.
class MapMenuUI : public PanelListMenu {
 public:
  static constexpr float kGlide = 0.4f;

  Engine::Handle<MapMenuFloorUI> mapMenuFloorUI;
  Engine::SpriteId mainQuestIcon, sideQuestIcon, mapIcon, townIcon;
  std::vector<Engine::Handle<Rpg::MapNodeSimple>> mapNodeSimples;
  Engine::Handle<Engine::GameObject> camTarget;
  Engine::Handle<Common::SelectionMenu> menu;
  bool exiting = false;

  MapMenuUI() { DoesNotStep(); }

  void CallMenu();
  void BuildMenu();
  void SelectMapNode(const Rpg::MapNodeScene& destination);
  void EnterMapNode(const Rpg::MapNodeScene& destination);
  void DoMainMenu();
  // Opens the party hub over this menu.
  void DoParty();

  void ShowMenu() override;

 protected:
  const Engine::Handle<Common::SelectionMenu>& List() const override { return menu; }
};

// The floors of a destination: the unlocked floors of the two main dungeons, deepest first, or
// the quest places and the free exploring of any other destination.
class MapMenuFloorUI : public PanelListMenu {
 public:
  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Handle<Engine::Label> dungeonNameText;
  std::vector<FloorScene> floorScenes;
  Engine::SpriteId sideQuestIcon;
  Rpg::MapNodeScene mapNodeScene;
  bool entering = false;

  MapMenuFloorUI() { DoesNotStep(); }

  void CallMenu(const Rpg::MapNodeScene& destination);
  void DoEnter(const FloorScene& floorScene);
  // 25 for the cave, 6 for the tower, 1 for any other destination.
  int GetMaxFloors() const;
  void SetupMenu();
  void SetupEvilMenu();
  void SetupSideDungeonMenu();
  void BuildMenu();

  void ShowMenu() override;

 protected:
  const Engine::Handle<Common::SelectionMenu>& List() const override { return menu; }
};

// On the world map: the map's own camera, and the map menu kept open whenever no scripted event
// runs. It closes every menu once as an event begins and opens the map menu again on the first
// frame after it.
class SceneMap : public Engine::Component {
 public:
  Engine::Handle<MapMenuUI> mapMenuUI;
  bool hidden = true;

  void Start() override;
  void Update() override;
};

// The field HUD's switch between the small corner minimap and the large one. It starts small
// whenever it is enabled.
class MinimapUI : public Engine::Component {
 public:
  Engine::Handle<Common::UIController> uiControllerSmall, uiControllerLarge;
  bool isLarge = false;
  Engine::Handle<Rpg::Minimap> minimap;  // found by its tag on the first toggle when not set

  MinimapUI() { DoesNotStep(); }
  void OnEnable() override;
  void Toggle();

 private:
  void ShowView();
};

}  // namespace Orv::Vellora
