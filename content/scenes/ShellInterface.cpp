/*
 * Builds the shell's user interface in code: the object trees of the field HUD, the save and load
 * screens, the settings, the menus, the town, the world map and the title scene. The four public
 * functions are the entry points. The helpers above them each make one reusable piece, such as a
 * list screen, a save slot or a stepper row, and return its component for the caller to wire up.
 * Screen components sit on holder objects and control a panel below them. Links between screens
 * are set once both exist, and the menus' rows are not filled in here.
 */
#include "content/scenes/ShellInterface.h"

#include <string>

#include "app/screens/FieldHUDManager.h"
#include "app/screens/LoadUI.h"
#include "app/screens/MapMenuUI.h"
#include "app/screens/MainMenuUI.h"
#include "app/screens/OptionsMenuUI.h"
#include "app/screens/PartyMenuMainMenu.h"
#include "app/screens/SaveSlotButton.h"
#include "app/screens/SaveUI.h"
#include "app/screens/TitleMenuUI.h"
#include "app/screens/TownMenuUI.h"
#include "content/scenes/Interface.h"
#include "content/scenes/MenuParts.h"
#include "engine/core/Assets.h"
#include "content/scenes/PartyMenus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/services/AudioManager.h"
#include "framework/widgets/OrvButton.h"
#include "framework/widgets/ScrollToSelected.h"
#include "framework/widgets/Stepper.h"
#include "menus/common/PlayerHUD.h"

namespace Orv::Content {

using namespace Engine;
using namespace MenuParts;

namespace {

// SlotScreen makes this many buttons, while SlotButton marks indexes 0 and 1 as the autosaves, so
// a change to the split touches both places.
constexpr int kSlotButtons = 6;  // two autosaves, four manual slots
// Sets both the portraits on a save slot and the hero panels of the field HUD, so the two agree on
// the party's size.
constexpr int kPortraits = 4;    // the largest active party

// Adds a column to the panel and puts the selection menu on the column itself. The menu only gets
// its row template; no row is made here, so the list is empty until something else fills it.
Common::SelectionMenu& Rows(GameObject& panel, Vector2 topLeft) {
  auto& list = RowColumn(panel, topLeft, kRowWidth).AddComponent<Common::SelectionMenu>();
  list.buttonTemplate = kPlainRow;
  return list;
}

// A list screen: a panel in the middle with a title and a column of rows.
// Screens sit on holders that stay active, so that the screens are found while their panels are
// hidden.
template <class Screen, auto kList = &Screen::menu>
Screen& ListScreen(const std::string& name, GameObject& canvas, const std::string& title, Vector2 size,
                   Vector2 at = {0.0f, -60.0f}, Vector2 anchor = {0.5f, 0.5f}) {
  GameObject& holder = Fill(name, canvas);
  auto& screen = holder.AddComponent<Screen>();
  Common::UIController& panel = Panel("Panel", holder, anchor, at, size);
  GameObject& box = panel.gameObject();
  screen.uiController = panel;
  Text(At("Title", box, {0.5f, 1.0f}, {0.0f, -20.0f}, {size.x - 40.0f, 60.0f}), title, 44.0f, Label::Alignment::Center);
  // Half of the spare width on either side centres the column, and -100 leaves room for the title
  // above it. kList picks the field that receives the menu: Screen::menu by default, while a
  // screen that keeps its list elsewhere passes that member, as the town menu does with townMenu.
  screen.*kList = Rows(box, {(size.x - kRowWidth) / 2.0f, -100.0f});
  return screen;
}

// Returns the button switched off. A caller that wants it on screen with its parent has to
// activate its object, as BuildFieldHud does; the title scene's Credits, Quit and Back buttons are
// left off.
Common::OrvButton& SideButton(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position) {
  GameObject& go = At(name, parent, anchor, position, {260.0f, 64.0f});
  auto& button = go.AddComponent<Button>();
  button.transition = Selectable::Transition::ColorTint;
  button.targetGraphic = &Paint(go, Colors::kRowLit);
  // The tint multiplies the lit row colour, so at rest the button shows at less than half of that
  // brightness.
  button.colors.normalColor = {0.45f, 0.45f, 0.45f, 1.0f};
  auto& orv = go.AddComponent<Common::OrvButton>();
  orv.mainText = TextAt("Label", go, {0.5f, 0.5f}, {0.0f, 0.0f}, {250.0f, 56.0f}, 32.0f, Label::Alignment::Center);
  go.SetActive(false);
  return orv;
}

// A slot button: its label, two info lines at the right, the party's portraits with levels.
Vellora::SaveSlotButton& SlotButton(GameObject& parent, int index) {
  constexpr float kHeight = 112.0f;
  // Slots step down by 120, a height of 112 and a gap of 8: index 0 is placed at -136, index 1 at
  // -256 and index 5 at -736.
  GameObject& go = At("Slot" + std::to_string(index), parent, {0.5f, 1.0f},
                      {0.0f, -80.0f - (kHeight + 8.0f) * static_cast<float>(index) - kHeight / 2.0f}, {1400.0f, kHeight});
  auto& button = go.AddComponent<Button>();
  button.transition = Selectable::Transition::ColorTint;
  button.targetGraphic = &Paint(go, Colors::kRowLit);
  button.colors.normalColor = {0.45f, 0.45f, 0.45f, 1.0f};
  // Darker than the tint at rest, 0.3 against 0.45, so that a slot which can't be chosen stands
  // apart from one that merely isn't selected.
  button.colors.disabledColor = {0.3f, 0.3f, 0.3f, 1.0f};
  go.AddComponent<CanvasGroup>();
  go.AddComponent<Common::OrvButton>();
  auto& slot = go.AddComponent<Vellora::SaveSlotButton>();
  slot.isAutoSave = index < 2;
  slot.fileNameText = TextAt("Name", go, {0.0f, 0.5f}, {24.0f, 0.0f}, {280.0f, 50.0f}, 36.0f);
  for (int i = 0; i < kPortraits; ++i) {
    // The portraits step by 110 to the right of the name: 320, 430, 540 and 650.
    const float x = 320.0f + 110.0f * static_cast<float>(i);
    GameObject& portrait = At("Portrait" + std::to_string(i), go, {0.0f, 0.5f}, {x, 6.0f}, {88.0f, 88.0f});
    // The two lists grow together, so portraits[i] and levelTexts[i] belong to the same hero. The
    // level is a child of the portrait, so switching the portrait off hides both.
    slot.portraits.emplace_back(&Paint(portrait, Colors::kPortrait));
    slot.levelTexts.emplace_back(&Text(At("Level", portrait, {0.5f, 0.0f}, {0.0f, -6.0f}, {88.0f, 30.0f}), "", 24.0f,
                                       Label::Alignment::Center));
    // Starts off, so that a slot with fewer than four heroes shows no empty frames. Whatever fills
    // the slot has to activate the portraits it uses.
    portrait.SetActive(false);
  }
  slot.infoText1 = TextAt("Info1", go, {1.0f, 0.5f}, {-24.0f, 16.0f}, {560.0f, 80.0f}, 26.0f, Label::Alignment::Right);
  slot.infoText2 = TextAt("Info2", go, {1.0f, 0.5f}, {-24.0f, -40.0f}, {560.0f, 34.0f}, 26.0f, Label::Alignment::Right);
  slot.infoText2->color = Colors::kDim;
  return slot;
}

// Builds the save or the load screen. The screen and the SaveSlotsHolder share one holder object,
// and it is the SaveSlotsHolder, not the screen, that gets the panel; the screen reaches it
// through m_SaveSlots. Slots are appended in index order, so saveSlots begins with the two
// autosaves.
template <class Screen>
Screen& SlotScreen(const std::string& name, GameObject& canvas, const std::string& title) {
  GameObject& holder = Fill(name, canvas);
  auto& screen = holder.AddComponent<Screen>();
  auto& slots = holder.AddComponent<Vellora::SaveSlotsHolder>();
  Common::UIController& panel = Panel("Slots", holder, {0.5f, 0.5f}, {0.0f, -70.0f}, {1480.0f, 900.0f});
  Text(At("Title", panel.gameObject(), {0.5f, 1.0f}, {0.0f, -16.0f}, {1400.0f, 60.0f}), title, 44.0f,
       Label::Alignment::Center);
  slots.uIController = panel;
  for (int i = 0; i < kSlotButtons; ++i) slots.saveSlots.emplace_back(&SlotButton(panel.gameObject(), i));
  screen.m_SaveSlots = slots;
  return screen;
}

// A settings row: its name, the value between two arrows, over a slider of whole steps.
Common::Stepper& StepperRow(const std::string& name, GameObject& parent, int row) {
  // Rows step down by 84, a height of 72 and a gap of 12: row 0 is placed at -140, row 3 at -392
  // and row 5 at -560.
  GameObject& go = At(name, parent, {0.5f, 1.0f}, {0.0f, -140.0f - 84.0f * static_cast<float>(row)}, {1100.0f, 72.0f});
  Paint(go, Colors::kRow);
  auto& stepper = go.AddComponent<Common::Stepper>();
  stepper.labelText = TextAt("Label", go, {0.0f, 0.5f}, {24.0f, 0.0f}, {440.0f, 56.0f}, 32.0f);
  // The object's name doubles as the text the player reads, so renaming a row changes both.
  stepper.labelText->text = name;
  GameObject& track = At("Slider", go, {1.0f, 0.5f}, {-90.0f, 0.0f}, {460.0f, 56.0f});
  auto& slider = track.AddComponent<Slider>();
  slider.wholeNumbers = true;
  slider.transition = Selectable::Transition::ColorTint;
  slider.targetGraphic = &Paint(track, Colors::kRowLit);
  slider.colors.normalColor = {0.35f, 0.35f, 0.35f, 1.0f};
  stepper.slider = slider;
  stepper.valueText = TextAt("Value", track, {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 52.0f}, 32.0f, Label::Alignment::Center);
  // Makes one arrow and returns the address of its button. The component belongs to the new
  // object, not to the lambda, so the pointer outlives the call.
  auto arrow = [&](const char* arrowName, float x, const char* glyph) {
    GameObject& a = At(arrowName, go, {1.0f, 0.5f}, {x, 0.0f}, {56.0f, 56.0f});
    Paint(a, Colors::kRow);
    a.AddComponent<Button>();
    auto& b = a.AddComponent<Common::OrvButton>();
    Text(At("Glyph", a, {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}), glyph, 36.0f, Label::Alignment::Center);
    return &b;
  };
  stepper.down = arrow("Down", -560.0f, "<");
  stepper.up = arrow("Up", -20.0f, ">");
  return stepper;
}

// Makes a settings screen with no rows yet. The panel's height follows the row count, 84 for each
// plus 340 for the title and the space below: 4 rows give 676, 6 give 844. The caller adds the
// rows with StepperRow, numbered from 0, and has to keep to the count it passed.
template <class Screen>
Screen& SettingsScreen(const std::string& name, GameObject& canvas, const std::string& title, int rows) {
  GameObject& holder = Fill(name, canvas);
  auto& screen = holder.AddComponent<Screen>();
  Common::UIController& panel =
      Panel("Panel", holder, {0.5f, 0.5f}, {0.0f, -60.0f}, {1200.0f, 180.0f + 84.0f * static_cast<float>(rows) + 160.0f});
  screen.uiController = panel;
  Text(At("Title", panel.gameObject(), {0.5f, 1.0f}, {0.0f, -20.0f}, {1100.0f, 60.0f}), title, 44.0f,
       Label::Alignment::Center);
  return screen;
}

// Builds the three settings screens first and then the list that links to them. Only that list is
// returned, since the other three are reached through it.
Vellora::OptionsMenuUI& BuildOptions(GameObject& canvas) {
  auto& audio = SettingsScreen<Vellora::OptionsAudioMenuUI>("AudioOptions", canvas, "Audio", 4);
  GameObject& a = audio.uiController->gameObject();
  audio.musicStepper = StepperRow("Music", a, 0);
  audio.effectsStepper = StepperRow("Effects", a, 1);
  audio.ambientStepper = StepperRow("Ambient", a, 2);
  audio.voiceStepper = StepperRow("Voice", a, 3);

  auto& controls = SettingsScreen<Vellora::OptionsControlsMenuUI>("ControlsOptions", canvas, "Controls", 4);
  GameObject& c = controls.uiController->gameObject();
  controls.keyboardLayoutStepper = StepperRow("Keyboard", c, 0);
  controls.controllerLayoutStepper = StepperRow("Controller", c, 1);
  controls.promptStepper = StepperRow("Button prompts", c, 2);
  controls.mouseHoldStepper = StepperRow("Hold to confirm", c, 3);
  // Where a fifth row would be placed, -476, so the layout texts start below the four steppers. It
  // has to change along with the number of rows above.
  const float textTop = -140.0f - 84.0f * 4.0f;
  controls.keyboardLayoutText1 = TextAt("Keys1", c, {0.5f, 1.0f}, {-280.0f, textTop}, {520.0f, 120.0f}, 24.0f);
  controls.keyboardLayoutText2 = TextAt("Keys2", c, {0.5f, 1.0f}, {280.0f, textTop}, {520.0f, 120.0f}, 24.0f);
  controls.controllerLayoutText1 = TextAt("Pad1", c, {0.5f, 1.0f}, {-280.0f, textTop - 60.0f}, {520.0f, 60.0f}, 24.0f);
  controls.controllerLayoutText2 = TextAt("Pad2", c, {0.5f, 1.0f}, {280.0f, textTop - 60.0f}, {520.0f, 60.0f}, 24.0f);

  auto& display = SettingsScreen<Vellora::OptionsGraphicsMenuUI>("DisplayOptions", canvas, "Display", 6);
  GameObject& d = display.uiController->gameObject();
  display.resolutionStepper = StepperRow("Resolution", d, 0);
  display.displayStepper = StepperRow("Display mode", d, 1);
  display.qualityStepper = StepperRow("Quality", d, 2);
  display.VSyncStepper = StepperRow("Vertical sync", d, 3);
  display.targetFramerateStepper = StepperRow("Frame rate", d, 4);
  display.aoStepper = StepperRow("Ambient occlusion", d, 5);
  // The ambient occlusion list is the layout's own: the game only stores the choice.
  display.aoStepper->SetValues({"Off", "On"}, 0);

  auto& hub = ListScreen<Vellora::OptionsMenuUI>("Options", canvas, "Options", {700.0f, 420.0f});
  hub.optionsAudioMenuUI = audio;
  hub.optionsControlsMenuUI = controls;
  hub.optionsGraphicsMenuUI = display;
  return hub;
}

// The field HUD: the four buttons down the left and a small panel per active hero at the right.
Vellora::FieldHUDManager& BuildFieldHud(GameObject& canvas) {
  GameObject& holder = Fill("FieldHUD", canvas);
  auto& hud = holder.AddComponent<Vellora::FieldHUDManager>();
  GameObject& view = Fill("View", holder);
  view.AddComponent<Animator>();
  hud.uiController = &view.AddComponent<Common::UIController>();
  // Undoes SideButton's switch-off, so that the buttons come up together with the view.
  auto button = [&](const char* name, float y) {
    Common::OrvButton& b = SideButton(name, view, {0.0f, 0.0f}, {170.0f, y});
    b.gameObject().SetActive(true);
    return &b;
  };
  hud.mainMenuButton = button("MainMenuButton", 320.0f);
  hud.partyMenuButton = button("PartyButton", 240.0f);
  hud.mapButton = button("MapButton", 160.0f);
  hud.interactButton = button("InteractButton", 80.0f);
  // The lambda has just switched this one on with the others; it starts hidden even when the view
  // is shown.
  hud.interactButton->gameObject().SetActive(false);
  // The minimap's small view at the right under the strip, the large one over the middle.
  GameObject& mapHolder = Fill("Minimap", view);
  auto& minimap = mapHolder.AddComponent<Vellora::MinimapUI>();
  // The panel is 16 larger than the picture both ways, which leaves a border of 8 on each side:
  // 300 sits in 316 and 820 in 836. White paint leaves the texture's colours as they are.
  auto frame = [&](const char* name, Vector2 anchor, Vector2 at, float side, const char* texture) {
    Common::UIController& panel = Panel(name, mapHolder, anchor, at, {side + 16.0f, side + 16.0f});
    Paint(At("View", panel.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {side, side}), Vector4(1.0f)).sprite = texture;
    return &panel;
  };
  minimap.uiControllerSmall = frame("Small", {1.0f, 1.0f}, {-30.0f, -180.0f}, 300.0f, kMinimapSmall);
  minimap.uiControllerLarge = frame("Large", {0.5f, 0.5f}, {0.0f, 0.0f}, 820.0f, kMinimapLarge);
  hud.minimapUI = minimap;
  // The panels stack up from the bottom right corner, first hero on top: hero 0 is placed at y
  // 350, hero 1 at 240 and hero 3 at 20. Each starts off, so a smaller party leaves no empty
  // panels.
  for (int i = 0; i < kPortraits; ++i) {
    GameObject& go = At("HeroHUD" + std::to_string(i), view, {1.0f, 0.0f},
                        {-20.0f, 20.0f + 110.0f * static_cast<float>(kPortraits - 1 - i)}, {380.0f, 100.0f});
    Paint(go, Colors::kPanel);
    auto& panel = go.AddComponent<Rpg::PlayerHUD>();
    panel.portrait = &Paint(At("Portrait", go, {0.0f, 0.5f}, {10.0f, 0.0f}, {80.0f, 80.0f}), Colors::kPortrait);
    panel.nameText = TextAt("Name", go, {0.0f, 1.0f}, {104.0f, -6.0f}, {180.0f, 36.0f}, 28.0f);
    panel.levelText = TextAt("Level", go, {1.0f, 1.0f}, {-10.0f, -8.0f}, {90.0f, 32.0f}, 24.0f, Label::Alignment::Right);
    panel.hpText = TextAt("Hp", go, {0.0f, 1.0f}, {104.0f, -44.0f}, {260.0f, 26.0f}, 22.0f);
    panel.hpBar = Gauge("HpBar", go, {0.0f, 1.0f}, {104.0f, -74.0f}, {260.0f, 8.0f}, Colors::kHp);
    panel.mpBar = Gauge("MpBar", go, {0.0f, 1.0f}, {104.0f, -86.0f}, {260.0f, 6.0f}, Colors::kMp);
    go.SetActive(false);
    hud.playerHUDs.emplace_back(&panel);
  }
  // Hides the whole HUD at once when it is complete. The manager sits on the holder above and
  // stays active.
  view.SetActive(false);
  return hud;
}

}  // namespace

// The HUD comes first, so that the menus built after it on the same canvas go over it. The party
// screens are made before the hub that takes them as its argument. The save, load and dungeon
// menus are not linked to anything here; they rely on being found in the scene.
void BuildShellInterface(GameObject& canvas) {
  Vellora::FieldHUDManager& hud = BuildFieldHud(canvas);
  hud.partyMenu = BuildPartyHub(canvas, BuildPartyMenus(canvas));
  SlotScreen<Vellora::SaveUI>("SaveUI", canvas, "Save Game");
  SlotScreen<Vellora::LoadUI>("LoadUI", canvas, "Load Game");
  Vellora::OptionsMenuUI& options = BuildOptions(canvas);
  ListScreen<Vellora::MainMenuUI>("MainMenu", canvas, "Menu", {700.0f, 460.0f}).optionsMenuUI = options;
  ListScreen<Vellora::DunUIMenu>("DunUIMenu", canvas, "Menu", {700.0f, 520.0f});
}

Vellora::TownMenuUI& BuildTownInterface() {
  GameObject& canvas = CreateLevelCanvas("TownCanvas");
  auto& town = ListScreen<Vellora::TownMenuUI, &Vellora::TownMenuUI::townMenu>("TownMenu", canvas, "Smalltown",
                                                                                {700.0f, 380.0f});
  GameObject& innHolder = Fill("Inn", canvas);
  auto& inn = innHolder.AddComponent<Vellora::InnUI>();
  // A full 1920 by 1080, unlike the boxes of the other screens, so the night covers the town.
  Common::UIController& night = Panel("Panel", innHolder, {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f});
  Text(At("Sleep", night.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 120.0f}), "Zzz...", 72.0f,
       Label::Alignment::Center);
  inn.uiController = night;
  const auto& db = AssetDatabase::Main();
  // The inn gets both clips, its own song and the town's theme to go back to. Its audio source is
  // only set when an AudioManager is already in the world, so that has to exist before the town is
  // built.
  inn.innSong = db.Get<AudioClip>("Music_Inn");
  inn.townTheme = db.Get<AudioClip>("Music_Town");
  // The inn's songs take the place of the town's music.
  if (auto* audio = World::Current().FindObjectOfType<Common::AudioManager>()) inn.audioSource = audio->musicAudioSource;
  town.innUI = inn;
  town.tavernUI = ListScreen<Vellora::TavernUI, &Vellora::TavernUI::tavernMenu>("Tavern", canvas, "Tavern", {700.0f, 300.0f});
  // MercUI keeps its list in a field that is also called tavernMenu.
  town.mercUI = ListScreen<Vellora::MercUI, &Vellora::MercUI::tavernMenu>("Merc", canvas, "Options", {700.0f, 300.0f});
  // On the canvas, above the town's screens, so hiding one of them does not stop the controller.
  canvas.AddComponent<Vellora::TownController>().townMenuUI = town;
  return town;
}

Vellora::MapMenuUI& BuildMapInterface() {
  GameObject& canvas = CreateLevelCanvas("MapCanvas");
  // Both menus between the field HUD's buttons and its hero panels; the map's tall enough for every
  // destination of the game.
  constexpr int kDestinationRows = 10;
  const float mapHeight = 140.0f + (kRowHeight + 6.0f) * kDestinationRows;
  // The map and floor panels are both 560 wide and shifted by 280 to opposite sides, so they meet
  // without overlapping. Change the width or the shift of one only together with the other.
  auto& map = ListScreen<Vellora::MapMenuUI>("MapMenu", canvas, "Map", {560.0f, mapHeight}, {-280.0f, -60.0f});
  map.townIcon = "Map_Town";
  map.mapIcon = "Map_Dungeon";
  map.mainQuestIcon = "Map_MainQuest";
  map.sideQuestIcon = "Map_SideQuest";

  // The floors: a list that scrolls under its window, eight rows at a time.
  GameObject& holder = Fill("FloorMenu", canvas);
  // Assembled by hand instead of with ListScreen, because the column has to sit inside a window to
  // scroll.
  auto& floors = holder.AddComponent<Vellora::MapMenuFloorUI>();
  constexpr int kShownRows = 8;
  constexpr float kRowStep = kRowHeight + 6.0f;
  const Vector2 size{560.0f, 140.0f + kRowStep * kShownRows};
  Common::UIController& panel = Panel("Panel", holder, {0.5f, 0.5f}, {280.0f, -60.0f}, size);
  GameObject& box = panel.gameObject();
  floors.uiController = panel;
  // Left empty, since the title is the name of a dungeon and is only known at run time.
  floors.dungeonNameText = &Text(At("Title", box, {0.5f, 1.0f}, {0.0f, -20.0f}, {size.x - 40.0f, 60.0f}), "", 44.0f,
                                 Label::Alignment::Center);
  // The window is exactly eight row steps high and the column starts at its top left corner. The
  // follower below gets the same row count and step, and scrolling only lines up with the rows
  // while all of these share kShownRows and kRowStep.
  GameObject& window = Element("Window", box, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
                               {(size.x - kRowWidth) / 2.0f, -100.0f}, {kRowWidth, kRowStep * kShownRows});
  GameObject& column = RowColumn(window, {0.0f, 0.0f}, kRowWidth);
  auto& list = column.AddComponent<Common::SelectionMenu>();
  list.buttonTemplate = kPlainRow;
  floors.menu = list;
  auto& scroll = window.AddComponent<ScrollRect>();
  scroll.viewport = window.GetComponent<RectTransform>();
  scroll.content = column.GetComponent<RectTransform>();
  auto& follow = window.AddComponent<Common::ScrollToSelected>();
  follow.numItemsShown = kShownRows;
  follow.itemSizeY = kRowStep;
  follow.contentParent = column;
  // Copied from the map menu, so the icon names above have to be set before this line.
  floors.sideQuestIcon = map.sideQuestIcon;
  map.mapMenuFloorUI = floors;
  canvas.AddComponent<Vellora::SceneMap>().mapMenuUI = map;
  return map;
}

void BuildTitleInterface() {
  GameObject& canvas = CreateCanvas("TitleCanvas");
  Text(At("Name", canvas, {0.5f, 1.0f}, {0.0f, -120.0f}, {1400.0f, 200.0f}), "Vellora", 160.0f, Label::Alignment::Center);
  GameObject& holder = Fill("TitleMenu", canvas);
  auto& title = holder.AddComponent<Vellora::TitleMenuUI>();
  Common::UIController& panel = Panel("Panel", holder, {0.5f, 0.0f}, {0.0f, 300.0f}, {640.0f, 340.0f});
  GameObject& box = panel.gameObject();
  title.uiController = panel;
  // This panel has no title line, so the rows start 24 below its top instead of the 100 of a list
  // screen.
  title.menu = Rows(box, {60.0f, -24.0f});
  // Both side buttons are children of the canvas, not of the menu's panel, so hiding the panel
  // leaves them alone.
  title.creditsButton = SideButton("Credits", canvas, {0.0f, 0.0f}, {170.0f, 80.0f});
  title.quitButton = SideButton("Quit", canvas, {1.0f, 0.0f}, {-170.0f, 80.0f});

  GameObject& creditsHolder = Fill("Credits", canvas);
  auto& creditsUI = creditsHolder.AddComponent<Vellora::CreditsUI>();
  Common::UIController& creditsPanel = Panel("Panel", creditsHolder, {0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 760.0f});
  GameObject& credits = creditsPanel.gameObject();
  creditsUI.uiController = creditsPanel;
  Text(At("Text", credits, {0.5f, 0.5f}, {0.0f, 40.0f}, {1100.0f, 560.0f}),
       "Vellora\n\nDesign, code, pictures and sounds\nthe Vellora team\n\nThank you for playing!", 40.0f,
       Label::Alignment::Center);
  // A child of the credits panel, so it can't show while that panel is hidden.
  creditsUI.backButton = SideButton("Back", credits, {0.5f, 0.0f}, {0.0f, 70.0f});
  title.creditsUI = creditsUI;
}

}  // namespace Orv::Content
