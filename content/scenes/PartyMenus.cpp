/*
 * Builds the party menu out of plain objects: panels, lists, labels and gauges go on the canvas,
 * and their handles are stored in the menu components. The small helpers at the top fix the shared
 * look and places, and a builder for each screen fills in its component's fields. BuildPartyMenus
 * registers the badge prefabs, runs the builders in dependency order and returns pointers to the
 * screens. BuildPartyHub then links those pointers into the hub, so it has to run second. Rows
 * come from the prefab named by kPlainRow, which must be registered before the equipment screen is
 * built.
 */
#include "content/scenes/PartyMenus.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/screens/PartyMenuMainMenu.h"
#include "content/scenes/MenuParts.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/text/HelpStrings.h"
#include "menus/common/HeroStatsUI.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/ItemInfoUI.h"
#include "menus/common/PlayerHUD.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/party/HelpUI.h"
#include "menus/party/PartyEquipPointsInfo.h"
#include "menus/party/PartyMenuEquipmentMenu.h"
#include "menus/party/PartyMenuHeroSelectMenu.h"
#include "menus/party/PartyMenuInventoryMenu.h"
#include "menus/party/PartyMenuTargetMenu.h"
#include "menus/party/PartyMenuTechMenu.h"
#include "menus/party/PartyTechPointsInfo.h"
#include "menus/party/QuestMenuUI.h"
#include "menus/party/StatusMenuUI.h"

namespace Orv::Content {

using namespace Engine;
using namespace MenuParts;

namespace {

// These two names tie three places together: BuildPartyMenus registers prefabs under them,
// EquipmentScreens instantiates one directly, and the hero picker and the hub receive them as
// template names.
constexpr const char* kTechBadge = "TechPointsBadge";
constexpr const char* kEquipBadge = "EquipPointsBadge";
constexpr float kTop = -180.0f;  // below the strip
// The extra 40 leaves a margin of 20 on either side of a row, matching the default x of 20 in
// Rows.
constexpr Vector2 kListSize{kRowWidth + 40.0f, 880.0f};
constexpr Vector2 kInfoSize{1300.0f, 880.0f};

// The x offset changes sign with the corner: lists stand 20 in from the canvas's left edge,
// details 20 in from its right. A list and its details can thus be open side by side.
Common::UIController& ListPanel(const std::string& name, GameObject& parent) {
  return Panel(name, parent, {0.0f, 1.0f}, {20.0f, kTop}, kListSize);
}
Common::UIController& InfoPanel(const std::string& name, GameObject& parent) {
  return Panel(name, parent, {1.0f, 1.0f}, {-20.0f, kTop}, kInfoSize);
}
// Puts a list component on a fresh column inside the panel. The list gets its row prefab by name,
// so it can make rows later. The type is chosen by the caller: Common::SelectionMenu for the hero
// picker and the hub, Rpg::SelectionMenuItem for the other lists here.
template <class List>
List& Rows(GameObject& panel, Vector2 topLeft = {20.0f, -20.0f}) {
  auto& list = RowColumn(panel, topLeft, kRowWidth).AddComponent<List>();
  list.buttonTemplate = kPlainRow;
  return list;
}
// A label in the top-left corner area of a panel, `width` wide.
Label& Line(const std::string& name, GameObject& panel, Vector2 topLeft, Vector2 size, float font) {
  // Both anchors and the pivot sit at the top left, so y runs downwards as negative numbers: {12,
  // -8} means 12 right and 8 down. The text starts empty.
  return Text(Element(name, panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, topLeft, size), "", font);
}

// Fills in a badge prefab for either points type; both need the same two fields, `holder` and
// `pointsText`. The component sits on the outer object and only the inner holder is switched off,
// so the badge itself stays active while nothing shows.
template <class Badge>
void MakeBadge(GameObject& go) {
  auto& rt = go.AddComponent<RectTransform>();
  // Anchors and pivot at the top right keep the badge 6 inside that corner of the row it is
  // instantiated under, whatever the row's width.
  rt.anchorMin = rt.anchorMax = rt.pivot = {1.0f, 1.0f};
  rt.sizeDelta = {40.0f, 40.0f};
  rt.SetAnchoredPosition({-6.0f, -6.0f});
  auto& badge = go.AddComponent<Badge>();
  GameObject& holder = Fill("Holder", go);
  Paint(holder, {0.95f, 0.75f, 0.2f, 1.0f}).raycastTarget = false;
  badge.holder = &holder;
  badge.pointsText = &Text(Fill("Points", holder), "", 26.0f, Label::Alignment::Center, {0.1f, 0.1f, 0.1f, 1.0f});
  holder.SetActive(false);
}

// A name line with the sheet's text below it. The text starts 56 down and is 60 shorter than the
// box, which leaves 4 at the bottom: at the default height of 800 it runs from 56 to 796. The hub
// passes a narrower box and a smaller font to fit its hero columns.
Rpg::HeroStatsUI& StatSheet(GameObject& panel, Vector2 topLeft, Vector2 size = {420.0f, 800.0f}, float font = 24.0f) {
  auto& sheet = Element("Stats", panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, topLeft, size).AddComponent<Rpg::HeroStatsUI>();
  sheet.heroNameText = &Line("Name", sheet.gameObject(), {0.0f, 0.0f}, {size.x, 44.0f}, 36.0f);
  sheet.statsTextFull = &Line("Sheet", sheet.gameObject(), {0.0f, -56.0f}, {size.x, size.y - 60.0f}, font);
  return sheet;
}

// One piece of gear in the equipment picker, built twice there for `current` and `next`. The
// lowest line starts at 128 and is 76 high, ending at 204 inside the 210 box, so a taller line
// needs a taller box.
Rpg::EquipWindow& EquipBox(const std::string& name, GameObject& panel, Vector2 topLeft) {
  GameObject& box = Element(name, panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, topLeft, {560.0f, 210.0f});
  Paint(box, Colors::kRow);
  auto& window = box.AddComponent<Rpg::EquipWindow>();
  window.eqText = &Line("Caption", box, {12.0f, -8.0f}, {530.0f, 36.0f}, 28.0f);
  window.eqIcon = At("Icon", box, {0.0f, 1.0f}, {40.0f, -80.0f}, {56.0f, 56.0f}).AddComponent<Image>();
  window.eqName = &Line("Name", box, {80.0f, -52.0f}, {470.0f, 40.0f}, 30.0f);
  window.eqInfo = &Line("Info", box, {80.0f, -94.0f}, {470.0f, 30.0f}, 22.0f);
  window.eqFullInfo = &Line("Full", box, {12.0f, -128.0f}, {530.0f, 76.0f}, 22.0f);
  return window;
}

// Makes a fixed row from the same prefab the lists use, so it looks like theirs. The prefab must
// carry an OrvButton, because the result of GetComponent is dereferenced without a check.
Common::OrvButton& RowButton(const std::string& name, GameObject& parent) {
  GameObject* row = GameObject::Instantiate(kPlainRow, &parent.transform());
  row->SetName(name);
  return *row->GetComponent<Common::OrvButton>();
}

// ---- Screens ----

Rpg::InventoryMenuUI& InventoryList(GameObject& canvas) {
  // A single list serves both the items and the recovery screen; ItemScreen stores a handle to it
  // in each of them. A change made here shows in both.
  Common::UIController& panel = ListPanel("InventoryList", canvas);
  GameObject& go = panel.gameObject();
  auto& tabs = go.AddComponent<Rpg::InventoryMenuUI>();
  tabs.uiController = panel;
  GameObject& row = Element("Categories", go, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -16.0f}, {kRowWidth, 56.0f});
  auto& group = row.AddComponent<ToggleGroup>();
  // `names` and `slots` are read with the same index up to kTabs, so a new tab needs an entry at
  // the same position in both. Tabs are 70 wide at steps of 74, which puts the seventh at x = 444.
  const char* names[] = {"All", "Item", "Bomb", "Skill", "Part", "Gear", "Misc"};
  Handle<Toggle>* slots[] = {&tabs.catAll, &tabs.catConsumable, &tabs.catBombs, &tabs.catAbilities,
                             &tabs.catComponents, &tabs.catEquipment, &tabs.catMisc};
  for (int i = 0; i < Rpg::InventoryMenuUI::kTabs; ++i) {
    GameObject& tab = At(names[i], row, {0.0f, 0.5f}, {74.0f * static_cast<float>(i), 0.0f}, {70.0f, 52.0f});
    Paint(tab, Colors::kRow);
    // The lit colour is a child of its own, because the toggle drives it as its graphic while the
    // tab's row colour stays beneath. It takes no pointer hits, so it does not get in the way of
    // the tab.
    GameObject& mark = Fill("On", tab);
    Paint(mark, Colors::kRowLit).raycastTarget = false;
    Text(Fill("Label", tab), names[i], 20.0f, Label::Alignment::Center);
    auto& toggle = tab.AddComponent<Toggle>();
    toggle.navigation = Selectable::NavigationMode::None;  // the shoulders switch tabs
    toggle.graphic = mark.GetComponent<Image>();
    toggle.SetGroup(&group);
    *slots[i] = toggle;
  }
  row.SetActive(false);
  tabs.categoryPanel = &row;
  // The tab strip ends 72 down (16 + 56), so starting the list at 90 keeps the rows clear of it
  // when the strip is switched on.
  tabs.selectionMenuItem = Rows<Rpg::SelectionMenuItem>(go, {20.0f, -90.0f});
  return tabs;
}

// A hero's gauges, 300 x 150 with its top-left corner at `topLeft`.
Rpg::PlayerHUD& HeroCard(GameObject& parent, int index, Vector2 topLeft) {
  GameObject& go = At("Hero" + std::to_string(index), parent, {0.0f, 1.0f}, topLeft, {300.0f, 150.0f});
  Paint(go, Colors::kRow);
  auto& hud = go.AddComponent<Rpg::PlayerHUD>();
  hud.playerHUDType = Rpg::PlayerHUDType::menu;
  hud.nameText = &Line("Name", go, {12.0f, -8.0f}, {200.0f, 36.0f}, 30.0f);
  hud.levelText = &Line("Level", go, {210.0f, -10.0f}, {80.0f, 30.0f}, 22.0f);
  hud.hpText = &Line("Hp", go, {12.0f, -52.0f}, {280.0f, 30.0f}, 24.0f);
  hud.fullValue = true;
  hud.hpBar = Gauge("HpBar", go, {0.0f, 1.0f}, {12.0f, -88.0f}, {276.0f, 10.0f}, Colors::kHp);
  hud.mpText = &Line("Mp", go, {12.0f, -100.0f}, {280.0f, 26.0f}, 20.0f);
  hud.mpBar = Gauge("MpBar", go, {0.0f, 1.0f}, {12.0f, -132.0f}, {276.0f, 8.0f}, Colors::kMp);
  // ItemScreen leaves its cards hidden like this. BuildPartyHub switches its own back on, because
  // there the whole hero column is hidden instead.
  go.SetActive(false);
  return hud;
}

// One builder for the items and the recovery screen, which share the field names used here. The
// list and the target menu must exist already, as both screens refer to the same two objects.
template <class Screen>
Screen& ItemScreen(const std::string& name, GameObject& canvas, Rpg::InventoryMenuUI& list, Rpg::PartyMenuTargetMenu& target) {
  Common::UIController& panel = InfoPanel(name, canvas);
  auto& screen = panel.gameObject().AddComponent<Screen>();
  screen.uiController = panel;
  screen.inventoryMenuUI = list;
  screen.partyMenuTargetMenu = target;
  // Four cards in a grid of two by two: i % 2 picks the column and i / 2 the row. Card 3 gets x =
  // 20 + 320 = 340 and y = -20 - 170 = -190.
  for (int i = 0; i < 4; ++i)
    screen.playerHUDs.emplace_back(HeroCard(panel.gameObject(), i,
                                            {20.0f + 320.0f * static_cast<float>(i % 2), -20.0f - 170.0f * static_cast<float>(i / 2)}));
  return screen;
}

// Chooses a target for an item: the item's strip on top, an optional strip for its owner, then the
// rows.
Rpg::PartyMenuTargetMenu& TargetScreen(GameObject& canvas) {
  Common::UIController& panel = Panel("TargetPanel", canvas, {0.5f, 1.0f}, {0.0f, kTop}, {kRowWidth + 40.0f, 700.0f});
  GameObject& go = panel.gameObject();
  auto& screen = go.AddComponent<Rpg::PartyMenuTargetMenu>();
  screen.uIController = panel;
  GameObject& item = Element("ItemPanel", go, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -16.0f}, {kRowWidth, 70.0f});
  screen.itemPanel = &item;
  screen.itemIcon = At("Icon", item, {0.0f, 0.5f}, {30.0f, 0.0f}, {56.0f, 56.0f}).AddComponent<Image>();
  screen.itemNameText = &Line("Name", item, {70.0f, -4.0f}, {300.0f, 40.0f}, 30.0f);
  screen.itemInfoText = &Line("Info", item, {380.0f, -8.0f}, {140.0f, 36.0f}, 24.0f);
  GameObject& owner = Element("OwnerPanel", go, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -90.0f}, {kRowWidth, 50.0f});
  screen.ownerPanel = &owner;
  screen.ownerIcon = At("Icon", owner, {0.0f, 0.5f}, {24.0f, 0.0f}, {44.0f, 44.0f}).AddComponent<Image>();
  screen.ownerNameText = &Line("Name", owner, {70.0f, -4.0f}, {220.0f, 40.0f}, 26.0f);
  screen.ownerInfoText = &Line("Info", owner, {300.0f, -6.0f}, {220.0f, 36.0f}, 22.0f);
  // Hidden at first, but its space stays reserved: the strip covers 90 to 140 and the rows start
  // at 160, so switching it on moves nothing.
  owner.SetActive(false);
  screen.itemMenu = Rows<Rpg::SelectionMenuItem>(go, {20.0f, -160.0f});
  return screen;
}

Rpg::PartyMenuHeroSelectMenu& HeroPicker(GameObject& canvas) {
  Common::UIController& panel = ListPanel("HeroPicker", canvas);
  auto& picker = panel.gameObject().AddComponent<Rpg::PartyMenuHeroSelectMenu>();
  picker.uIController = panel;
  picker.menu = Rows<Common::SelectionMenu>(panel.gameObject());
  // The picker receives prefab names rather than objects, so BuildPartyMenus must have registered
  // both before a badge is made from them.
  picker.techPointsTemplate = kTechBadge;
  picker.equipPointsTemplate = kEquipBadge;
  return picker;
}

// Three panels work together: the places on the left, the hero's sheet with a preview list on the
// right, and the picker over that preview. The main component lives on the places' panel and holds
// a handle to the picker. Both share the same stat sheet and preview image, so these are built
// before the picker is wired.
Rpg::PartyMenuEquipmentMenu& EquipmentScreens(GameObject& canvas) {
  Common::UIController& main = InfoPanel("EquipmentMain", canvas);
  Common::UIController& places = ListPanel("EquipmentPlaces", canvas);
  auto& screen = places.gameObject().AddComponent<Rpg::PartyMenuEquipmentMenu>();
  screen.mainUIController = main;
  screen.uiController = places;
  screen.heroStats = StatSheet(main.gameObject(), {20.0f, -20.0f});
  GameObject& preview = Element("Preview", main.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {700.0f, -20.0f},
                                {kRowWidth + 40.0f, 840.0f});
  screen.selectionMenuPanel = &Paint(preview, Colors::kGaugeBack);
  screen.selectionMenuItem = Rows<Rpg::SelectionMenuItem>(preview);
  GameObject& column = RowColumn(places.gameObject(), {20.0f, -20.0f}, kRowWidth);
  // The two arrays run in parallel, main weapon first and then the four accessories. Place i gets
  // both its button and its badge from index i, so their order must stay the same.
  Handle<Common::OrvButton>* buttons[] = {&screen.buttonMainWeapon, &screen.buttonAccessory1, &screen.buttonAccessory2,
                                          &screen.buttonAccessory3, &screen.buttonAccessory4};
  Handle<Rpg::PartyEquipPointsInfo>* badges[] = {&screen.equipPointsMainWeapon, &screen.equipPointsbuttonAccessory1,
                                                 &screen.equipPointsbuttonAccessory2, &screen.equipPointsbuttonAccessory3,
                                                 &screen.equipPointsbuttonAccessory4};
  for (int i = 0; i < 5; ++i) {
    Common::OrvButton& button = RowButton("Place" + std::to_string(i), column);
    *buttons[i] = button;
    // As a child of the button, the badge lands in that row's top-right corner. This instantiates
    // the prefab during the build, which is why the badges are registered before the screens are
    // made.
    GameObject* badge = GameObject::Instantiate(kEquipBadge, &button.gameObject().transform());
    *badges[i] = badge->GetComponent<Rpg::PartyEquipPointsInfo>();
  }

  // The picker covers the preview; the places' panel hides under it, the sheet stays.
  Common::UIController& pickerPanel =
      Panel("EquipmentPicker", canvas, {1.0f, 1.0f}, {-20.0f, kTop}, {kRowWidth + 80.0f, 880.0f});
  GameObject& box = pickerPanel.gameObject();
  auto& picker = box.AddComponent<Rpg::PartyMenuEquipmentInventoryMenu>();
  picker.uiController = pickerPanel;
  picker.heroStats = screen.heroStats;
  picker.selectionMenuPanel = screen.selectionMenuPanel;
  picker.heroName = &Line("Hero", box, {20.0f, -16.0f}, {500.0f, 40.0f}, 32.0f);
  picker.selectionMenuItem = Rows<Rpg::SelectionMenuItem>(box, {20.0f, -70.0f});
  // The boxes are 210 high, so the first covers 430 to 640 and the second 650 to 860, inside the
  // 880 panel. The list above has the space from 70 to 430.
  picker.current = EquipBox("Current", box, {20.0f, -430.0f});
  picker.next = EquipBox("Next", box, {20.0f, -650.0f});
  screen.partyMenuEquipmentInventoryMenu = picker;
  return screen;
}

// A tech branch's three looks: ready to learn, learned to the full (its level in gold), and
// closed (dimmed, its row not yet open).
struct BranchLooks {
  AnimatorController ready, done, closed;
};

// Built on the first call and kept until the program ends. Tech buttons store the addresses of
// these controllers, so they must not be temporaries or belong to one screen.
const BranchLooks& Looks() {
  static const BranchLooks looks = [] {
    auto look = [](const char* name, float alpha, std::vector<float> level) {
      AnimatorController c;
      c.name = name;
      AnimatorState state;
      state.name = name;
      // No length and a single key at time 0: the state is a fixed pose, not a motion.
      state.length = 0.0f;
      // Paths start at the object with the Animator. The empty path is the branch cell, whose
      // CanvasGroup takes the alpha; "Body/Level" is the level label. Renaming either child in
      // TechScreen means changing this path too.
      state.curves = {{"", "alpha", {{0.0f, {alpha}}}}, {"Body/Level", "color", {{0.0f, std::move(level)}}}};
      c.states = {state};
      return c;
    };
    return BranchLooks{look("TechReady", 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}),
                       look("TechDone", 1.0f, {0.99f, 0.79f, 0.15f, 1.0f}),
                       look("TechClosed", 0.35f, {1.0f, 1.0f, 1.0f, 1.0f})};
  }();
  return looks;
}

// Three columns in a panel 1880 wide: the tree from 20 to 620, the tech's details from 680 to
// 1380, and the stat sheet from 1420 to 1840. The tree component holds the handles to the other
// two, so the screen itself needs only the tree and the hero's name.
Rpg::PartyMenuTechMenu& TechScreen(GameObject& canvas) {
  Common::UIController& panel =
      Panel("TechPanel", canvas, {0.5f, 1.0f}, {0.0f, kTop}, {1880.0f, 880.0f});
  GameObject& go = panel.gameObject();
  auto& screen = go.AddComponent<Rpg::PartyMenuTechMenu>();
  screen.uIController = panel;
  screen.unitNameText = &Line("Hero", go, {20.0f, -16.0f}, {500.0f, 44.0f}, 36.0f);
  auto& tree = Element("Tree", go, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -80.0f}, {600.0f, 780.0f})
                   .AddComponent<Rpg::TechTreeUI>();
  screen.techTree = tree;
  tree.heroStatsUI = StatSheet(go, {1420.0f, -20.0f});
  auto& info = Element("Info", go, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {680.0f, -20.0f}, {700.0f, 840.0f})
                   .AddComponent<Rpg::TechInfoUI>();
  info.techPointsText = &Line("Points", info.gameObject(), {0.0f, 0.0f}, {700.0f, 60.0f}, 30.0f);
  info.currtechNameText = &Line("Current", info.gameObject(), {0.0f, -80.0f}, {700.0f, 40.0f}, 30.0f);
  info.currtechDescriptionText = &Line("CurrentDesc", info.gameObject(), {0.0f, -124.0f}, {700.0f, 300.0f}, 24.0f);
  info.techNameText = &Line("Next", info.gameObject(), {0.0f, -440.0f}, {700.0f, 40.0f}, 30.0f);
  info.techDescriptionText = &Line("NextDesc", info.gameObject(), {0.0f, -484.0f}, {700.0f, 300.0f}, 24.0f);
  info.techReqText = &Line("Req", info.gameObject(), {0.0f, -800.0f}, {700.0f, 30.0f}, 22.0f);
  tree.techInfoUI = info;
  for (int i = 0; i < Rpg::TechTree::kBranches; ++i) {
    // Branches are numbered row by row. Cells are 108 by 118 at steps of 118 and 128, leaving gaps
    // of 10; the branch in column 2 of row 1 starts at x = 236, y = -128.
    const int row = i / Rpg::TechTree::kColumns, column = i % Rpg::TechTree::kColumns;
    GameObject& cell = Element("Branch" + std::to_string(i), tree.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
                               {118.0f * static_cast<float>(column), -128.0f * static_cast<float>(row)}, {108.0f, 118.0f});
    auto& back = Paint(cell, Colors::kRowLit);
    auto& toolkit = cell.AddComponent<Button>();
    toolkit.transition = Selectable::Transition::ColorTint;
    toolkit.targetGraphic = back;
    toolkit.colors.normalColor = {0.4f, 0.4f, 0.4f, 1.0f};
    toolkit.colors.highlightedColor = {0.7f, 0.7f, 0.7f, 1.0f};
    toolkit.colors.selectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    toolkit.colors.disabledColor = {0.2f, 0.2f, 0.2f, 1.0f};
    // Gives the looks' alpha curve something to act on, so that a closed branch dims together with
    // its icon and level.
    cell.AddComponent<CanvasGroup>();
    cell.AddComponent<Common::OrvButton>();
    auto& button = cell.AddComponent<Rpg::TechButton>();
    GameObject& body = Fill("Body", cell, 6.0f);
    button.techButtonBody = &body;
    cell.AddComponent<Animator>();
    button.buttonAnimatorReady = &Looks().ready;
    button.buttonAnimatorDone = &Looks().done;
    button.buttonAnimatorDis = &Looks().closed;
    button.iconImage = At("Icon", body, {0.5f, 1.0f}, {0.0f, -10.0f}, {56.0f, 56.0f}).AddComponent<Image>();
    // With the pivot at the top middle, the -10 is the gap between the body's upper edge and the
    // icon's.
    button.iconImage->GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    button.levelText = &Text(Element("Level", body, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {0.0f, 36.0f}),
                             "", 26.0f, Label::Alignment::Center);
    // The slot is the branch number, so the order of the loop decides which branch a cell stands
    // for.
    tree.techButtons[static_cast<size_t>(i)] = button;
  }
  return screen;
}

// Unlike the other lists, the guide has its details built in advance, as one page object per topic
// in the shared help strings. New topics there get a page without a change here.
Rpg::HelpUI& Guide(GameObject& canvas) {
  Common::UIController& list = ListPanel("GuideList", canvas);
  Common::UIController& pages = InfoPanel("GuidePages", canvas);
  auto& guide = list.gameObject().AddComponent<Rpg::HelpUI>();
  guide.menuUIController = list;
  guide.infoUIController = pages;
  guide.menu = Rows<Rpg::SelectionMenuItem>(list.gameObject());
  // One page per topic, named after its title's key.
  for (const auto& entry : Common::HelpStrings::Entries()) {
    if (std::string_view(entry.field).ends_with("Help")) continue;  // a topic's help line, not its title
    const std::string& key = entry.text->key;
    GameObject& page = Fill(key, pages.gameObject(), 30.0f);
    // The title is read once, while the page is built, and stored as plain text. At 150% of size
    // 30 it is drawn at 45.
    Text(page, "<size=150%>" + entry.text->Value() + "</size>", 30.0f);
    // The pages fill the same panel and would cover one another, so they start hidden.
    page.SetActive(false);
    guide.helps.emplace_back(&page);
  }
  return guide;
}

// The details panel, 1300 wide, holds three columns: the picture from 20 to 320, the description
// from 360 to 780 and the skills from 820 to 1260.
Rpg::BestiaryUI& BestiaryScreen(GameObject& canvas) {
  Common::UIController& list = ListPanel("BestiaryList", canvas);
  Common::UIController& info = InfoPanel("BestiaryInfo", canvas);
  auto& screen = list.gameObject().AddComponent<Rpg::BestiaryUI>();
  screen.menuUIController = list;
  screen.infoUIController = info;
  screen.menu = Rows<Rpg::SelectionMenuItem>(list.gameObject());
  GameObject& box = info.gameObject();
  screen.enemyNameText = &Line("Name", box, {20.0f, -16.0f}, {800.0f, 48.0f}, 40.0f);
  screen.enemyImage = &Paint(Element("Picture", box, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -80.0f},
                                     {300.0f, 300.0f}),
                             Colors::kPortrait);
  screen.enemyDescText = &Line("Desc", box, {360.0f, -80.0f}, {420.0f, 780.0f}, 24.0f);
  screen.enemySkillsText = &Line("Skills", box, {820.0f, -80.0f}, {440.0f, 780.0f}, 24.0f);
  return screen;
}

// Takes the bestiary and the guide as arguments because it links to both; they have to be built
// first.
Rpg::StatusMenuUI& StatusScreen(GameObject& canvas, Rpg::BestiaryUI& bestiary, Rpg::HelpUI& help) {
  Common::UIController& list = ListPanel("StatusList", canvas);
  Common::UIController& info = InfoPanel("StatusInfo", canvas);
  auto& screen = list.gameObject().AddComponent<Rpg::StatusMenuUI>();
  screen.menuUIController = list;
  screen.infoUIController = info;
  screen.menu = Rows<Rpg::SelectionMenuItem>(list.gameObject());
  screen.statusText = &Line("Status", info.gameObject(), {40.0f, -30.0f}, {700.0f, 820.0f}, 28.0f);
  screen.bestiaryUI = bestiary;
  screen.helpUI = help;
  return screen;
}

Rpg::QuestMenuUI& QuestScreen(GameObject& canvas) {
  Common::UIController& list = ListPanel("QuestList", canvas);
  Common::UIController& info = InfoPanel("QuestInfo", canvas);
  auto& screen = list.gameObject().AddComponent<Rpg::QuestMenuUI>();
  screen.menuUIController = list;
  screen.infoUIController = info;
  screen.selectionMenuItem = Rows<Rpg::SelectionMenuItem>(list.gameObject());
  GameObject& box = info.gameObject();
  screen.questTitle = &Line("Title", box, {30.0f, -20.0f}, {1200.0f, 50.0f}, 40.0f);
  screen.questDescription = &Line("Description", box, {30.0f, -90.0f}, {1200.0f, 200.0f}, 28.0f);
  screen.questLocation = &Line("Location", box, {30.0f, -300.0f}, {1200.0f, 40.0f}, 28.0f);
  // A fixed pool of six task rows, hidden until needed. They step down by 70 from 370, so the last
  // one starts at 720 and ends at 780, within the panel's 880.
  for (int i = 0; i < 6; ++i) {
    GameObject& row = Element("Task" + std::to_string(i), box, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
                              {30.0f, -370.0f - 70.0f * static_cast<float>(i)}, {1200.0f, 60.0f});
    Paint(row, Colors::kRow);
    auto& task = row.AddComponent<Rpg::QuestTaskUI>();
    task.taskText = &Line("Text", row, {16.0f, -10.0f}, {1160.0f, 40.0f}, 28.0f);
    row.SetActive(false);
    screen.questTaskUIs.emplace_back(task);
  }
  return screen;
}

}  // namespace

// Badge prefabs go in first, since EquipmentScreens already instantiates one. The list and the
// target menu come before the two item screens, and the bestiary and guide before the status
// screen that links them. The returned pointers do not own anything: the objects live under the
// canvas and the pointers are good only as long as they do.
PartyMenus BuildPartyMenus(GameObject& canvas) {
  World& world = World::Current();
  world.RegisterPrefab(kTechBadge, [](GameObject& go) { MakeBadge<Rpg::PartyTechPointsInfo>(go); });
  world.RegisterPrefab(kEquipBadge, [](GameObject& go) { MakeBadge<Rpg::PartyEquipPointsInfo>(go); });
  GameObject& layer = Fill("PartyMenus", canvas);
  PartyMenus menus;
  Rpg::InventoryMenuUI& list = InventoryList(layer);
  menus.target = &TargetScreen(layer);
  menus.items = &ItemScreen<Rpg::PartyMenuInventoryMenu>("ItemsScreen", layer, list, *menus.target);
  menus.recover = &ItemScreen<Rpg::PartyMenuRecoverMenu>("RecoverScreen", layer, list, *menus.target);
  menus.heroSelect = &HeroPicker(layer);
  menus.equipment = &EquipmentScreens(layer);
  menus.tech = &TechScreen(layer);
  menus.help = &Guide(layer);
  menus.bestiary = &BestiaryScreen(layer);
  menus.status = &StatusScreen(layer, *menus.bestiary, *menus.help);
  menus.quests = &QuestScreen(layer);
  return menus;
}

// Needs the result of BuildPartyMenus, both for the screen pointers and for the badge prefabs its
// rows name. The bestiary and the guide are not linked here; they hang on the status screen.
Vellora::PartyMenuUI& BuildPartyHub(GameObject& canvas, const PartyMenus& screens) {
  // On a holder that stays active: the hub is found and started while its panel is hidden.
  GameObject& holder = Fill("PartyHub", canvas);
  auto& hub = holder.AddComponent<Vellora::PartyMenuMainMenu>();
  Common::UIController& panel = Panel("Panel", holder, {0.5f, 1.0f}, {0.0f, kTop}, {1880.0f, 880.0f});
  GameObject& box = panel.gameObject();
  hub.uiController = panel;
  hub.menu = Rows<Common::SelectionMenu>(box);
  hub.techPointsTemplate = kTechBadge;
  hub.equipPointsTemplate = kEquipBadge;
  // Hero columns start at x = 600 to leave room for the menu rows; the fourth starts at 1560 and
  // ends at 1860, inside the 1880 panel. The column is what gets hidden, so the card inside must
  // be active to appear with it.
  for (int i = 0; i < 4; ++i) {
    GameObject& column = Element("HeroPanel" + std::to_string(i), box, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
                                 {600.0f + 320.0f * static_cast<float>(i), -20.0f}, {300.0f, 840.0f});
    HeroCard(column, i, {0.0f, 0.0f}).gameObject().SetActive(true);
    StatSheet(column, {0.0f, -170.0f}, {300.0f, 670.0f}, 20.0f);
    column.SetActive(false);
    hub.playerValues.emplace_back(&column);
  }
  hub.partyMenuInventoryMenu = screens.items;
  hub.partyMenuRecoverMenu = screens.recover;
  hub.partyMenuTargetMenu = screens.target;
  hub.partyMenuHeroSelectMenu = screens.heroSelect;
  hub.partyMenuEquipmentMenu = screens.equipment;
  hub.partyMenuTechMenu = screens.tech;
  hub.statusMenu = screens.status;
  hub.questMenu = screens.quests;
  auto& holderUI = holder.AddComponent<Vellora::PartyMenuUI>();
  holderUI.mainMenu = hub;
  return holderUI;
}

}  // namespace Orv::Content
