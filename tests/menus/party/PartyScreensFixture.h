/*
 * Builds the party menu's item, equipment, hero selection and tech screens in code for tests, with
 * their panels, labels and buttons linked by hand. The constructor registers the badge prefabs and
 * sets the sounds, and the builder methods then create one screen each and return it for the test
 * to open. Order matters where screens refer to each other: an item screen needs its target screen
 * first. Input helpers push the stick through whole frames, and Clips() turns the recorded audio
 * calls into names to compare.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "menus/common/HeroStatsUI.h"
#include "menus/common/ItemInfoUI.h"
#include "menus/common/PlayerHUD.h"
#include "menus/party/PartyEquipPointsInfo.h"
#include "menus/party/PartyMenuEquipmentMenu.h"
#include "menus/party/PartyMenuHeroSelectMenu.h"
#include "menus/party/PartyMenuInventoryMenu.h"
#include "menus/party/PartyMenuTargetMenu.h"
#include "menus/party/PartyMenuTechMenu.h"
#include "menus/party/PartyTechPointsInfo.h"
#include "tests/menus/PartyMenuFixture.h"

namespace Orv::Testing {

// The party menu's screens on the test canvas, linked as the party hub links them, opened by
// their entry points as the hub opens them and then played with the pad.
class PartyScreensFixture : public PartyMenuFixture {
 public:
  // Prefab names: the constructor registers badges under them, and HeroPicker() passes the same
  // names on as templates.
  static constexpr const char* kTechBadge = "TechBadge";
  static constexpr const char* kEquipBadge = "EquipBadge";

  // The sounds are handed over as addresses of the clip members below. Those members are already
  // constructed when this body runs and last as long as the fixture.
  PartyScreensFixture() {
    audio->sndWrong = &wrongClip;
    values->defaultAssets.healSoundEffect = Rpg::RefTo(&healClip);
    values->defaultAssets.equip = Rpg::RefTo(&equipClip);
    Engine::World& world = Engine::World::Current();
    world.RegisterPrefab(kTechBadge, [](Engine::GameObject& go) { Badge<Rpg::PartyTechPointsInfo>(go); });
    world.RegisterPrefab(kEquipBadge, [](Engine::GameObject& go) { Badge<Rpg::PartyEquipPointsInfo>(go); });
  }

  // Fills an object with a badge component whose label sits under a separate "Holder" child, so
  // the holder can be switched without touching the badge's own object. It is static so that the
  // prefab builders, which capture nothing, can call it, and EquipmentScreen() uses it directly
  // too.
  template <class T>
  static T& Badge(Engine::GameObject& go) {
    auto& badge = go.AddComponent<T>();
    auto& holder = Engine::GameObject::Create("Holder", &go.transform());
    badge.holder = &holder;
    badge.pointsText = ScreenPieces::Label("Points", holder);
    return badge;
  }

  // A plain menu row under `parent`.
  static Common::OrvButton& Row(const std::string& name, Engine::GameObject& parent) {
    // Made from the shared row prefab, so the button component fetched below comes with it and is
    // not added here.
    Engine::GameObject& row = *Engine::GameObject::Instantiate(ScreenPieces::kPlainRow, &parent.transform());
    row.SetName(name);
    return *row.GetComponent<Common::OrvButton>();
  }

  // ---- The item screens ----
  Rpg::PartyMenuTargetMenu& TargetScreen() {
    // Item and owner details get a panel each, with their labels as children, so either block can
    // be shown or hidden as a whole.
    Common::UIController& panel = ui.Panel("TargetPanel");
    auto& screen = panel.gameObject().AddComponent<Rpg::PartyMenuTargetMenu>();
    screen.uIController = panel;
    screen.itemMenu = ui.Element("Rows", &panel.gameObject()).AddComponent<Rpg::SelectionMenuItem>();
    screen.itemPanel = &ui.Element("ItemPanel", &panel.gameObject());
    screen.itemNameText = ScreenPieces::Label("ItemName", *screen.itemPanel);
    screen.itemInfoText = ScreenPieces::Label("ItemInfo", *screen.itemPanel);
    screen.ownerPanel = &ui.Element("OwnerPanel", &panel.gameObject());
    screen.ownerNameText = ScreenPieces::Label("OwnerName", *screen.ownerPanel);
    screen.ownerInfoText = ScreenPieces::Label("OwnerInfo", *screen.ownerPanel);
    return screen;
  }
  // Works for any screen type that has these four members. Several item screens can share one
  // target screen, so the caller passes it in.
  template <class Screen>
  Screen& ItemScreen(Rpg::PartyMenuTargetMenu& target) {
    // The type's name becomes part of the panel's name, which keeps the panels of two different
    // item screens apart. Nothing here reads the name back, so its exact spelling is free to vary
    // by compiler.
    Common::UIController& panel = ui.Panel(std::string("ItemScreen") + typeid(Screen).name());
    auto& screen = panel.gameObject().AddComponent<Screen>();
    screen.uiController = panel;
    screen.inventoryMenuUI = InventoryPanel();
    screen.partyMenuTargetMenu = target;
    for (int i = 0; i < 3; ++i) {
      auto& hud = ui.Element("HUD" + std::to_string(i), &panel.gameObject()).AddComponent<Rpg::PlayerHUD>();
      hud.nameText = ScreenPieces::Label("Name", hud.gameObject());
      screen.playerHUDs.emplace_back(hud);
    }
    return screen;
  }

  // ---- Heroes and equipment ----
  Rpg::HeroStatsUI& StatSheet(Engine::GameObject& parent) {
    auto& sheet = ui.Element("Stats", &parent).AddComponent<Rpg::HeroStatsUI>();
    sheet.statsTextFull = ScreenPieces::Label("Full", sheet.gameObject());
    return sheet;
  }
  // One box describes one piece of equipment; the equipment picker uses two of them, for the
  // current piece and the next one.
  Rpg::EquipWindow& EquipBox(const std::string& name, Engine::GameObject& parent) {
    auto& box = ui.Element(name, &parent).AddComponent<Rpg::EquipWindow>();
    box.eqText = ScreenPieces::Label("Caption", box.gameObject());
    box.eqName = ScreenPieces::Label("Name", box.gameObject());
    box.eqInfo = ScreenPieces::Label("Info", box.gameObject());
    box.eqFullInfo = ScreenPieces::Label("Full", box.gameObject());
    return box;
  }
  // The badges are given by prefab name and not as objects, so this relies on the registration in
  // the constructor.
  Rpg::PartyMenuHeroSelectMenu& HeroPicker() {
    Common::UIController& panel = ui.Panel("HeroPicker");
    auto& picker = panel.gameObject().AddComponent<Rpg::PartyMenuHeroSelectMenu>();
    picker.uIController = panel;
    auto& rows = ui.Element("Rows", &panel.gameObject()).AddComponent<Common::SelectionMenu>();
    rows.buttonTemplate = ScreenPieces::kPlainRow;
    picker.menu = rows;
    picker.techPointsTemplate = kTechBadge;
    picker.equipPointsTemplate = kEquipBadge;
    return picker;
  }
  // Builds three panels: the main one, the panel with the five places nested inside it, and a
  // separate picker that is linked to the screen at the end.
  Rpg::PartyMenuEquipmentMenu& EquipmentScreen() {
    Common::UIController& main = ui.Panel("EquipMain");
    Common::UIController& panel = ui.Panel("EquipPanel", &main.gameObject());
    auto& screen = panel.gameObject().AddComponent<Rpg::PartyMenuEquipmentMenu>();
    screen.mainUIController = main;
    screen.uiController = panel;
    screen.heroStats = StatSheet(main.gameObject());
    screen.selectionMenuItem = ui.Element("Preview", &main.gameObject()).AddComponent<Rpg::SelectionMenuItem>();
    // The two arrays run in parallel: entry i of the buttons and entry i of the badges belong to
    // the same place, and index 0 is the main weapon. Keep both in the same order when changing
    // one.
    Engine::Handle<Common::OrvButton>* buttons[] = {&screen.buttonMainWeapon, &screen.buttonAccessory1,
                                                    &screen.buttonAccessory2, &screen.buttonAccessory3,
                                                    &screen.buttonAccessory4};
    Engine::Handle<Rpg::PartyEquipPointsInfo>* badges[] = {
        &screen.equipPointsMainWeapon, &screen.equipPointsbuttonAccessory1, &screen.equipPointsbuttonAccessory2,
        &screen.equipPointsbuttonAccessory3, &screen.equipPointsbuttonAccessory4};
    for (int i = 0; i < 5; ++i) {
      Common::OrvButton& button = Row("Place" + std::to_string(i), panel.gameObject());
      *buttons[i] = button;
      *badges[i] = Badge<Rpg::PartyEquipPointsInfo>(ui.Element("Badge", &button.gameObject()));
    }
    // Pad moves walk the places top to bottom.
    for (int i = 0; i < 5; ++i) {
      // Linked in a second pass because the neighbours must exist already: up from place 0 is (0 +
      // 4) % 5 = 4, and down from place 4 is (4 + 1) % 5 = 0, so the column wraps at both ends.
      Engine::Button& b = *(*buttons[i])->button();
      b.navigation = Engine::Selectable::NavigationMode::Explicit;
      b.selectOnUp = (*buttons[(i + 4) % 5])->button();
      b.selectOnDown = (*buttons[(i + 1) % 5])->button();
    }
    Common::UIController& pickerPanel = ui.Panel("EquipPicker");
    auto& picker = pickerPanel.gameObject().AddComponent<Rpg::PartyMenuEquipmentInventoryMenu>();
    picker.uiController = pickerPanel;
    picker.current = EquipBox("Current", pickerPanel.gameObject());
    picker.next = EquipBox("Next", pickerPanel.gameObject());
    picker.heroStats = StatSheet(pickerPanel.gameObject());
    picker.heroName = ScreenPieces::Label("HeroName", pickerPanel.gameObject());
    picker.selectionMenuItem = ui.Element("Rows", &pickerPanel.gameObject()).AddComponent<Rpg::SelectionMenuItem>();
    // Rows are created from this prefab when the picker fills its list, so the template has to be
    // set before it opens.
    picker.selectionMenuItem->buttonTemplate = ScreenPieces::kPlainRow;
    screen.partyMenuEquipmentInventoryMenu = picker;
    return screen;
  }

  // ---- The tech tree ----
  Rpg::PartyMenuTechMenu& TechScreen() {
    // Nests the tree, its info block and the stat sheet under one panel, so they are shown and
    // hidden together.
    Common::UIController& panel = ui.Panel("TechPanel");
    auto& screen = panel.gameObject().AddComponent<Rpg::PartyMenuTechMenu>();
    screen.uIController = panel;
    screen.unitNameText = ScreenPieces::Label("Name", panel.gameObject());
    auto& tree = ui.Element("Tree", &panel.gameObject()).AddComponent<Rpg::TechTreeUI>();
    screen.techTree = tree;
    tree.heroStatsUI = StatSheet(panel.gameObject());
    auto& info = ui.Element("Info", &panel.gameObject()).AddComponent<Rpg::TechInfoUI>();
    for (auto* label : {&info.techPointsText, &info.currtechNameText, &info.currtechDescriptionText, &info.techNameText,
                        &info.techDescriptionText, &info.techReqText})
      *label = ScreenPieces::Label("Line", info.gameObject());
    tree.techInfoUI = info;
    // Each button is stored at its branch number, so the index in techButtons and the number in
    // the row's name agree.
    for (int i = 0; i < Rpg::TechTree::kBranches; ++i) {
      Common::OrvButton& row = Row("Branch" + std::to_string(i), tree.gameObject());
      auto& button = row.gameObject().AddComponent<Rpg::TechButton>();
      button.levelText = ScreenPieces::Label("Level", row.gameObject());
      button.techButtonBody = &ui.Element("Body", &row.gameObject());
      tree.techButtons[static_cast<size_t>(i)] = button;
    }
    // The pad walks the tree in rows of five.
    for (int i = 0; i < Rpg::TechTree::kBranches; ++i) {
      // Adds 30 before the remainder because % keeps the sign of a negative number in C++. From
      // button 0, left asks for -1 and gets 29, and up asks for -5 and gets 25; from button 28,
      // down asks for 33 and gets 3. Right from 4 goes on to 5, the start of the next row.
      auto at = [&](int j) { return tree.techButtons[static_cast<size_t>((j + 30) % 30)]->GetComponent<Engine::Button>(); };
      Engine::Button& b = *at(i);
      b.navigation = Engine::Selectable::NavigationMode::Explicit;
      b.selectOnLeft = at(i - 1);
      b.selectOnRight = at(i + 1);
      b.selectOnUp = at(i - 5);
      b.selectOnDown = at(i + 5);
    }
    return screen;
  }

  // ---- Pad and sound ----
  void Right() { StickX(1.0f); }
  void Left() { StickX(-1.0f); }
  // One push is two frames: the first sees the stick held over, the second sees it back at rest.
  // Without the second, two pushes in a row would look like one long hold.
  void StickX(float x) {
    ui.script->HoldElement(*ui.pad, Pad::kStickX, x);
    Step();
    ui.script->ReleaseElement(*ui.pad, Pad::kStickX);
    Step();
  }
  // The clips played since the last call, by name.
  std::vector<std::string> Clips() {
    std::vector<std::string> out;
    // Keeps only the calls that begin with "oneshot " and returns what follows the last space, so
    // a clip name with a space in it would come back as its last word. Tests also call this and
    // drop the result, to clear earlier sounds before the step they check.
    for (const std::string& call : Audio())
      if (call.rfind("oneshot ", 0) == 0) out.push_back(call.substr(call.rfind(' ') + 1));
    return out;
  }

  // The names given here are the strings Clips() returns, so the expected values in the tests have
  // to match them.
  Engine::AudioClip wrongClip{"Wrong", 0.1f};
  Engine::AudioClip healClip{"Heal", 0.1f};
  Engine::AudioClip equipClip{"Equip", 0.1f};
};

}  // namespace Orv::Testing
