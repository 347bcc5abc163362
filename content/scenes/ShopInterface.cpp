/*
 * Builds three groups of screens under one canvas: the shop, the support store and the question
 * box. Panels, texts and buttons are created as child objects, and the menu components placed
 * among them receive handles to the parts they drive. Within the shop, the list and reforge
 * screens share a single inventory panel, while alchemy has lists and info panels of its own. Each
 * sub-screen is built before it is stored in the screen that uses it, and the shop's own links to
 * its three main sub-screens come last. Apart from one small component that mirrors a text field,
 * the code here only creates and connects.
 */
#include "content/scenes/ShopInterface.h"

#include <string>

#include "app/store/PurchasePleaseUI.h"
#include "content/scenes/MenuParts.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/widgets/NumericInput.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/ItemInfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/shop/ShopAlchemyUI.h"
#include "menus/shop/ShopReforgeUI.h"
#include "menus/shop/ShopUI.h"

namespace Orv::Content {

using namespace Engine;
using namespace MenuParts;

namespace {

// Draws a text field's text, which the toolkit's field holds without a label of its own.
class FieldText : public Component {
 public:
  // Both handles are filled in by BuildShop after the component is added; until then Update does
  // nothing.
  Handle<InputField> field;
  Handle<Label> label;
  void Update() override {
    // Copied on every update rather than on change, so a value written to the field by any route
    // reaches the label, and text written straight to the label is overwritten.
    if (field && label) label->text = field->text();
  }
};

// The shared y of -180 lines up the tops of lists and side panels. A list panel starts at 20 and
// is kRowWidth + 40 wide, so it stays clear of the side panels at 620 as long as kRowWidth is at
// most 560.
constexpr Vector2 kListAt{20.0f, -180.0f};   // the lists' top-left under the strip
constexpr Vector2 kSideAt{620.0f, -180.0f};  // the panels beside them

// A column of buttons, each a list row, stacked under `topLeft` of `parent`.
GameObject& ButtonColumn(GameObject& parent, Vector2 topLeft) { return RowColumn(parent, topLeft, kRowWidth); }

// A list row at the foot of a button column.
Common::OrvButton* PlacedRow(const std::string& name, GameObject& column) {
  // No position is passed, because the column stacks its children: buttons placed in the same
  // column appear in the order of the calls.
  GameObject* row = World::Current().Instantiate(kPlainRow, &column.transform());
  // Callers store the result in their button fields without checking it, so a missing template
  // yields a screen with an empty button handle rather than a stop here.
  if (!row) return nullptr;
  row->SetName(name);
  return row->GetComponent<Common::OrvButton>();
}

// A panel anchored at the canvas's top left, `position` from it.
Common::UIController& TopLeftPanel(const std::string& name, GameObject& canvas, Vector2 position, Vector2 size) {
  // The anchor {0, 1} is the top left corner with y pointing up, so offsets down the screen are
  // negative: {20, -180} means 20 to the right and 180 down.
  return Panel(name, canvas, {0.0f, 1.0f}, position, size);
}

// One compact item line, used for alchemy results, their requirements and the item popup. It is 72
// high, so callers that stack several must step by more than that.
Rpg::ItemWindow& ItemBox(const std::string& name, GameObject& parent, Vector2 position) {
  GameObject& go = At(name, parent, {0.0f, 1.0f}, position, {500.0f, 72.0f});
  auto& box = go.AddComponent<Rpg::ItemWindow>();
  box.canvasGroup = go.AddComponent<CanvasGroup>();
  box.icon = At("Icon", go, {0.0f, 0.5f}, {10.0f, 0.0f}, {52.0f, 52.0f}).AddComponent<Image>();
  box.nameText = TextAt("Name", go, {0.0f, 0.5f}, {72.0f, 12.0f}, {300.0f, 36.0f}, 28.0f);
  box.info1Text = TextAt("Info1", go, {1.0f, 0.5f}, {-12.0f, 12.0f}, {220.0f, 32.0f}, 24.0f, Label::Alignment::Right);
  box.info2Text = TextAt("Info2", go, {0.0f, 0.5f}, {72.0f, -18.0f}, {420.0f, 28.0f}, 20.0f);
  box.info2Text->color = Colors::kDim;
  return box;
}

// A larger box with its own background, used for the reforge reward and the piece chosen in
// alchemy. The contents are fitted by hand: the full text starts 118 down and is 76 high, ending
// at 194 of the 200 available, so a taller part means a taller box.
Rpg::EquipWindow& EquipBox(const std::string& name, GameObject& parent, Vector2 position) {
  GameObject& go = At(name, parent, {0.0f, 1.0f}, position, {500.0f, 200.0f});
  Paint(go, Colors::kRow);
  auto& box = go.AddComponent<Rpg::EquipWindow>();
  box.eqText = TextAt("Caption", go, {0.0f, 1.0f}, {12.0f, -8.0f}, {470.0f, 30.0f}, 22.0f);
  box.eqIcon = At("Icon", go, {0.0f, 1.0f}, {12.0f, -44.0f}, {64.0f, 64.0f}).AddComponent<Image>();
  box.eqName = TextAt("Name", go, {0.0f, 1.0f}, {88.0f, -44.0f}, {400.0f, 36.0f}, 28.0f);
  box.eqInfo = TextAt("Info", go, {0.0f, 1.0f}, {88.0f, -82.0f}, {400.0f, 30.0f}, 22.0f);
  box.eqFullInfo = TextAt("Full", go, {0.0f, 1.0f}, {12.0f, -118.0f}, {470.0f, 76.0f}, 20.0f);
  return box;
}

// The tabbed inventory list the buy, sell and reforge lists share: seven tabs over the rows.
Rpg::InventoryMenuUI& InventoryPanel(GameObject& canvas) {
  // Built once per shop and handed to both the list and the reforge screen, so a change to its
  // layout shows in both. The extra 40 in width leaves 20 on each side of the rows.
  Common::UIController& panel = TopLeftPanel("ShopInventory", canvas, kListAt, {kRowWidth + 40.0f, 880.0f});
  GameObject& box = panel.gameObject();
  auto& tabs = box.AddComponent<Rpg::InventoryMenuUI>();
  tabs.uiController = panel;
  GameObject& bar = At("Categories", box, {0.0f, 1.0f}, {20.0f, -12.0f}, {kRowWidth, 48.0f});
  tabs.categoryPanel = &bar;
  // All the tabs join this one group, which ties them together as alternatives to each other.
  auto& group = bar.AddComponent<ToggleGroup>();
  // The tabs that are shown close up: a list without bombs shows no gap for them.
  bar.AddComponent<HorizontalLayoutGroup>().spacing = 4.0f;
  // The names and the slots below run in parallel and must keep the same order: index 2 is
  // labelled "Bomb" and fills catBombs. The loop runs to kTabs, so a new tab needs an entry in
  // both arrays as well as a higher count.
  static constexpr const char* kTabNames[] = {"All", "Use", "Bomb", "Skill", "Part", "Gear", "Misc"};
  Handle<Toggle>* slots[] = {&tabs.catAll,       &tabs.catConsumable, &tabs.catBombs, &tabs.catAbilities,
                             &tabs.catComponents, &tabs.catEquipment,  &tabs.catMisc};
  for (int i = 0; i < Rpg::InventoryMenuUI::kTabs; ++i) {
    // The step of 74 is the tab width of 70 plus the layout group's spacing of 4, so the starting
    // positions agree with what the group produces when every tab is shown; the last tab starts at
    // 444.
    GameObject& tab = At(std::string("Tab") + kTabNames[i], bar, {0.0f, 0.5f}, {74.0f * static_cast<float>(i), 0.0f},
                         {70.0f, 44.0f});
    Paint(tab, Colors::kRow);
    auto& toggle = tab.AddComponent<Toggle>();
    // The lit colour lies on a child that fills the tab and serves as the toggle's graphic, so the
    // tab's own plain colour remains for the unselected state.
    GameObject& lit = Fill("On", tab);
    toggle.graphic = &Paint(lit, Colors::kRowLit);
    TextAt("Label", tab, {0.5f, 0.5f}, {0.0f, 0.0f}, {68.0f, 40.0f}, 20.0f, Label::Alignment::Center).text = kTabNames[i];
    toggle.SetGroup(&group);
    *slots[i] = toggle;
  }
  GameObject& rows = RowColumn(box, {20.0f, -72.0f}, kRowWidth);
  tabs.selectionMenuItem = rows.AddComponent<Rpg::SelectionMenuItem>();
  tabs.slotLimitText = TextAt("Limit", box, {1.0f, 0.0f}, {-16.0f, 12.0f}, {200.0f, 32.0f}, 24.0f, Label::Alignment::Right);
  return tabs;
}

// The 640 by 400 block at {20, -20} leaves a margin of 20 on every side of the 680 by 440 panels
// it is put in. Each call makes a separate copy, so the list and the reforge screen don't share
// their item details.
Rpg::ItemInfoUI& ItemPanel(GameObject& parent) {
  GameObject& go = At("ItemInfo", parent, {0.0f, 1.0f}, {20.0f, -20.0f}, {640.0f, 400.0f});
  auto& info = go.AddComponent<Rpg::ItemInfoUI>();
  info.itemIcon = At("Icon", go, {0.0f, 1.0f}, {0.0f, 0.0f}, {72.0f, 72.0f}).AddComponent<Image>();
  info.itemName = TextAt("Name", go, {0.0f, 1.0f}, {88.0f, 0.0f}, {540.0f, 44.0f}, 34.0f);
  info.itemPrice = TextAt("Price", go, {0.0f, 1.0f}, {88.0f, -44.0f}, {540.0f, 32.0f}, 26.0f);
  info.itemDesc = TextAt("Description", go, {0.0f, 1.0f}, {0.0f, -96.0f}, {620.0f, 90.0f}, 24.0f);
  info.itemEquip = TextAt("Equipment", go, {0.0f, 1.0f}, {0.0f, -196.0f}, {620.0f, 200.0f}, 22.0f);
  return info;
}

// All of the shop's objects go under one layer. The inventory panel must come first, since two of
// the later screens take a handle to it.
void BuildShop(GameObject& canvas) {
  GameObject& layer = Fill("Shop", canvas);
  Rpg::InventoryMenuUI& inventory = InventoryPanel(layer);

  // The shop is found by its kind, so it sits on an object that is always active.
  GameObject& holder = Fill("ShopUI", layer);
  auto& shop = holder.AddComponent<Rpg::ShopUI>();
  // The main menu, the inventory, the recipe list and the ingredient list all start at kListAt, so
  // they overlap if more than one is visible.
  Common::UIController& mainPanel = TopLeftPanel("ShopMenu", holder, kListAt, {kRowWidth + 40.0f, 380.0f});
  shop.uiController = mainPanel;
  auto& mainRows = RowColumn(mainPanel.gameObject(), {20.0f, -20.0f}, kRowWidth).AddComponent<Common::SelectionMenu>();
  mainRows.buttonTemplate = kPlainRow;
  shop.menu = mainRows;

  Common::UIController& listPanel = TopLeftPanel("ShopList", layer, kSideAt, {680.0f, 440.0f});
  auto& list = listPanel.gameObject().AddComponent<Rpg::ShopInventoryUI>();
  list.uiController = listPanel;
  // The list screen has no rows of its own; it works through the shared inventory panel, and its
  // own panel holds only the item details.
  list.inventoryMenuUI = inventory;
  list.itemInfoUI = ItemPanel(listPanel.gameObject());

  Common::UIController& quantityPanel = Panel("ShopQuantity", layer, {0.5f, 0.5f}, {200.0f, 0.0f}, {640.0f, 360.0f});
  GameObject& q = quantityPanel.gameObject();
  auto& quantity = q.AddComponent<Rpg::ShopQuantity>();
  quantity.uiController = quantityPanel;
  quantity.itemIcon = At("Icon", q, {0.0f, 1.0f}, {20.0f, -20.0f}, {64.0f, 64.0f}).AddComponent<Image>();
  quantity.itemName = TextAt("Name", q, {0.0f, 1.0f}, {100.0f, -20.0f}, {520.0f, 40.0f}, 32.0f);
  quantity.infoText = TextAt("Info", q, {0.0f, 1.0f}, {100.0f, -64.0f}, {520.0f, 32.0f}, 24.0f);
  GameObject& number = At("Number", q, {0.5f, 1.0f}, {0.0f, -150.0f}, {240.0f, 56.0f});
  Paint(number, Colors::kGaugeBack);
  // Three components on this object work on one value: NumericInput is given the field, the field
  // holds the text, and FieldText copies that text to the "Value" label.
  auto& field = number.AddComponent<InputField>();
  auto& shown = number.AddComponent<FieldText>();
  shown.field = field;
  shown.label = TextAt("Value", number, {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 48.0f}, 36.0f, Label::Alignment::Center);
  auto& numeric = number.AddComponent<Common::NumericInput>();
  numeric.numInput = field;
  // These arrows are plain labels beside the number, with no button component attached to them
  // here.
  TextAt("Less", number, {0.0f, 0.5f}, {-40.0f, 0.0f}, {40.0f, 48.0f}, 36.0f, Label::Alignment::Center).text = "<";
  TextAt("More", number, {1.0f, 0.5f}, {40.0f, 0.0f}, {40.0f, 48.0f}, 36.0f, Label::Alignment::Center).text = ">";
  quantity.numericInput = numeric;
  quantity.amountText = TextAt("Amount", q, {0.5f, 1.0f}, {0.0f, -214.0f}, {560.0f, 36.0f}, 28.0f, Label::Alignment::Center);
  quantity.okButton = PlacedRow("Ok", ButtonColumn(q, {60.0f, -270.0f}));
  list.shopQuantity = quantity;

  Common::UIController& reforgePanel = TopLeftPanel("ReforgeInfo", layer, kSideAt, {680.0f, 440.0f});
  auto& reforge = reforgePanel.gameObject().AddComponent<Rpg::ShopReforgeUI>();
  reforge.uiController = reforgePanel;
  reforge.inventoryMenuUI = inventory;
  reforge.itemInfoUI = ItemPanel(reforgePanel.gameObject());

  Common::UIController& rollPanel = Panel("ReforgeRoll", layer, {0.5f, 0.5f}, {0.0f, -40.0f}, {760.0f, 560.0f});
  GameObject& r = rollPanel.gameObject();
  auto& roll = r.AddComponent<Rpg::ShopReforgeFlairUI>();
  roll.uiController = rollPanel;
  // Rolling and Result fill the same panel and are meant to alternate. Result is switched off
  // below, so the panel starts on the rolling view, and the component gets both objects to switch
  // between them.
  GameObject& rolling = Fill("Rolling", r, 20.0f);
  roll.panelRoll = &rolling;
  roll.icon = At("Icon", rolling, {0.5f, 1.0f}, {0.0f, -40.0f}, {128.0f, 128.0f}).AddComponent<Image>();
  roll.itemName = TextAt("Name", rolling, {0.5f, 1.0f}, {0.0f, -190.0f}, {680.0f, 44.0f}, 34.0f, Label::Alignment::Center);
  roll.itemInfo = TextAt("Info", rolling, {0.5f, 1.0f}, {0.0f, -240.0f}, {680.0f, 32.0f}, 24.0f, Label::Alignment::Center);
  roll.loadingBar = Gauge("Progress", rolling, {0.5f, 0.0f}, {-300.0f, 60.0f}, {600.0f, 20.0f}, Colors::kExp);
  GameObject& result = Fill("Result", r, 20.0f);
  result.SetActive(false);
  roll.panelCollect = &result;
  GameObject& aura = At("Aura", result, {0.5f, 1.0f}, {0.0f, -20.0f}, {540.0f, 240.0f});
  // The aura reaches 20 beyond the reward box on each side. As pure decoration it must not be a
  // raycast target, or it could catch pointer input in that area.
  Paint(aura, {0.95f, 0.75f, 0.2f, 0.25f}).raycastTarget = false;
  roll.auraeffect = &aura;
  // With an inset of 20, the result area is 760 - 40 = 720 wide, so an x of 110 centres the 500
  // wide box: (720 - 500) / 2.
  roll.equipWindow = EquipBox("Reward", result, {110.0f, -40.0f});
  GameObject& choices = ButtonColumn(result, {100.0f, -300.0f});
  roll.collect = PlacedRow("Collect", choices);
  roll.reroll = PlacedRow("Reroll", choices);
  reforge.shopReforgeFlairUI = roll;

  Common::UIController& recipes = TopLeftPanel("AlchemyList", layer, kListAt, {kRowWidth + 40.0f, 720.0f});
  // The component sits on the recipe list's panel but controls two panels, the list and the recipe
  // details beside it, each through its own controller.
  auto& alchemy = recipes.gameObject().AddComponent<Rpg::ShopAlchemyUI>();
  alchemy.menuUIController = recipes;
  auto& recipeRows = RowColumn(recipes.gameObject(), {20.0f, -20.0f}, kRowWidth).AddComponent<Rpg::SelectionMenuItem>();
  recipeRows.buttonTemplate = kPlainRow;
  alchemy.menu = recipeRows;
  Common::UIController& recipeInfo = TopLeftPanel("AlchemyInfo", layer, kSideAt, {560.0f, 560.0f});
  alchemy.infoUIController = recipeInfo;

  // Fills a panel with the result line and the requirement lines. It is called for the recipe
  // details and again for the ingredient details, giving two separate windows with the same
  // layout.
  auto window = [&](GameObject& parent) -> Rpg::AlchemyWindow& {
    auto& w = parent.AddComponent<Rpg::AlchemyWindow>();
    w.resultLabel = TextAt("ResultLabel", parent, {0.0f, 1.0f}, {20.0f, -16.0f}, {500.0f, 34.0f}, 26.0f);
    w.resultItem = ItemBox("Result", parent, {20.0f, -56.0f});
    w.requirementsLabel = TextAt("RequirementsLabel", parent, {0.0f, 1.0f}, {20.0f, -144.0f}, {500.0f, 34.0f}, 26.0f);
    // Slots step by 76, the 72 of an item box plus a gap of 4. The fifth starts at -184 - 304 =
    // -488 and ends at -560, exactly the height of the recipe details panel, so a sixth slot would
    // need a taller panel. The order in reqHuds is the order from top to bottom.
    for (int i = 0; i < 5; ++i)
      w.reqHuds.emplace_back(ItemBox("Req" + std::to_string(i), parent, {20.0f, -184.0f - 76.0f * static_cast<float>(i)}));
    return w;
  };
  alchemy.alchemyWindow = window(recipeInfo.gameObject());

  Common::UIController& reqInfo = TopLeftPanel("IngredientInfo", layer, kSideAt, {560.0f, 620.0f});
  Common::UIController& reqPanel = TopLeftPanel("Ingredients", layer, kListAt, {kRowWidth + 40.0f, 720.0f});
  auto& ingredients = reqPanel.gameObject().AddComponent<Rpg::ShopAlchemyReqUI>();
  ingredients.uiController = reqPanel;
  ingredients.alchWindowController = reqInfo;
  ingredients.alchemyWindow = window(reqInfo.gameObject());
  // The fuse and choose windows both cover the whole ingredient panel and neither is switched off
  // here, so which one is seen is left to ShopAlchemyReqUI.
  GameObject& fuse = Fill("FuseWindow", reqPanel.gameObject());
  ingredients.alchFuzeWindow = &fuse;
  ingredients.fuzeButton = PlacedRow("Fuse", ButtonColumn(fuse, {20.0f, -20.0f}));
  GameObject& choose = Fill("ChooseWindow", reqPanel.gameObject());
  ingredients.alchChooseWindow = &choose;
  ingredients.chooseMenu = RowColumn(choose, {20.0f, -20.0f}, kRowWidth).AddComponent<Rpg::SelectionMenuItem>();
  // Starting 480 down, the 200 high box ends at 680 of the panel's 720, which leaves the choice
  // rows the space from 20 to 480.
  ingredients.equipWindow = EquipBox("Piece", choose, {20.0f, -480.0f});
  alchemy.shopAlchemyReqUI = ingredients;

  // The item popup: the piece over a glow, the message under it, the collect button at the foot.
  Common::UIController& flairPanel = Panel("ItemPopup", layer, {0.5f, 0.5f}, {0.0f, -40.0f}, {620.0f, 420.0f});
  GameObject& f = flairPanel.gameObject();
  auto& flair = f.AddComponent<Rpg::ShopFlairUI>();
  flair.uiController = flairPanel;
  GameObject& glow = At("Glow", f, {0.5f, 1.0f}, {0.0f, -30.0f}, {560.0f, 140.0f});
  Paint(glow, {0.95f, 0.75f, 0.2f, 0.25f}).raycastTarget = false;
  // The glow starts hidden; the popup holds it as popupEffect so that it can be shown when wanted.
  glow.SetActive(false);
  flair.popupEffect = &glow;
  flair.popupItem = ItemBox("Item", f, {60.0f, -64.0f});
  flair.popupText = TextAt("Message", f, {0.5f, 1.0f}, {0.0f, -210.0f}, {560.0f, 40.0f}, 30.0f, Label::Alignment::Center);
  // The offset is computed from kRowWidth, so the button stays centred in the 620 wide panel
  // whatever the row width is.
  flair.collectButton = PlacedRow("Collect", ButtonColumn(f, {(620.0f - kRowWidth) * 0.5f, -290.0f}));

  shop.shopInventoryUI = list;
  shop.shopAlchemyUI = alchemy;
  shop.shopReforgeUI = reforge;
}

// The component sits on the holder and the visible box is a child, so hiding the box leaves the
// component's own object active.
void BuildModal(GameObject& canvas) {
  GameObject& holder = Fill("Modal", canvas);
  auto& modal = holder.AddComponent<Common::ModalPanelUI>();
  Common::UIController& panel = Panel("ModalPanel", holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 420.0f});
  GameObject& box = panel.gameObject();
  modal.uiController = panel;
  modal.messageText = TextAt("Message", box, {0.5f, 1.0f}, {0.0f, -24.0f}, {840.0f, 200.0f}, 32.0f, Label::Alignment::Center);
  // An x of 190 centres a column 520 wide in the 900 wide panel, (900 - 520) / 2; unlike the
  // popup's offset it doesn't follow kRowWidth.
  auto& answers = RowColumn(box, {190.0f, -240.0f}, kRowWidth).AddComponent<Common::SelectionMenu>();
  answers.buttonTemplate = kPlainRow;
  modal.menu = answers;
}

// Like the question box, the store keeps its component on a holder above the panel it shows and
// hides.
void BuildSupportStore(GameObject& canvas) {
  GameObject& holder = Fill("SupportStore", canvas);
  auto& store = holder.AddComponent<Vellora::PurchasePleaseUI>();
  Common::UIController& panel = Panel("StorePanel", holder, {0.5f, 0.5f}, {0.0f, -40.0f}, {760.0f, 520.0f});
  GameObject& box = panel.gameObject();
  store.uiController = panel;
  Text(At("Title", box, {0.5f, 1.0f}, {0.0f, -20.0f}, {700.0f, 60.0f}), "Support the game!", 44.0f,
       Label::Alignment::Center);
  Text(At("Thanks", box, {0.5f, 1.0f}, {0.0f, -90.0f}, {700.0f, 90.0f}),
       "Each cup keeps the lanterns lit. Every purchase brings drinks and coffee cards to your party.", 26.0f,
       Label::Alignment::Center);
  GameObject& buttons = ButtonColumn(box, {120.0f, -200.0f});
  // The strings are object names only, as PlacedRow sets no caption. The call order puts the
  // button for declining at the bottom.
  store.coffeeButton = PlacedRow("Coffee", buttons);
  store.dinnerButton = PlacedRow("Dinner", buttons);
  store.noThanksButton = PlacedRow("Continue", buttons);
}

}  // namespace

// Call this once per canvas, since the shop is looked up as a single instance. The question box is
// built last and so becomes the last of the three among the canvas's children; keep that order
// where later children are drawn on top.
void BuildShopInterface(GameObject& canvas) {
  BuildShop(canvas);
  BuildSupportStore(canvas);
  BuildModal(canvas);
}

}  // namespace Orv::Content
