/*
 * Builds the battle's user interface on a canvas in code: each helper creates a subtree of game
 * objects, adds the component that drives it and stores the texts, bars, images and buttons in
 * that component's fields. BuildBattleInterface runs the helpers in turn. The BattleUI it makes
 * early is passed to BuildCommands and BuildResults, which store the command, gauge, victory and
 * defeat screens in it, while the HUDs, the strip and the popup are reached only through the
 * components on their own holders. Pieces that are not wanted at the start, such as unit panels
 * and cast bars, are built complete and then set inactive.
 */
#include "content/scenes/BattleInterface.h"

#include <string>

#include "menus/battle/BattleUI.h"
#include "content/scenes/MenuParts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldAnchor.h"
#include "framework/input/OrvPrompt.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/text/LocStrings.h"
#include "menus/battle/BattleCommandUI.h"
#include "menus/battle/BattleHUD.h"
#include "menus/battle/BattleResultUI.h"
#include "menus/common/InfoUI.h"
#include "menus/common/NotificationUI.h"
#include "menus/common/PlayerHUD.h"
#include "menus/common/SelectionMenuItem.h"

namespace Orv::Content {

using namespace Engine;
using namespace MenuParts;
using Common::LocStrings;

namespace {

// Sets both the number of hero HUDs and the number of experience rows on the victory panel. The
// layouts are sized for four: a fifth victory row would start 670 units down and, at 124 high, run
// past the panel's 720.
constexpr int kHeroPanels = 4;
// The most enemies that can have a floating panel at once, the boss panel not counted.
constexpr int kEnemyPanels = 4;

// Makes a button that starts inactive, with its label already linked. Callers space them 210
// apart, the width of 200 plus a gap of 10: -16, -226, -436.
Common::OrvButton& StripButton(const std::string& name, GameObject& parent, Vector2 position) {
  GameObject& go = At(name, parent, {1.0f, 1.0f}, position, {200.0f, 52.0f});
  Paint(go, Colors::kRow);
  go.AddComponent<Button>();
  auto& button = go.AddComponent<Common::OrvButton>();
  button.mainText = TextAt("Label", go, {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 44.0f}, 30.0f, Label::Alignment::Center);
  go.SetActive(false);
  return button;
}

// Makes a key hint: the glyph takes the first 40 units and the label starts at 48, so a label of
// 170 ends at 218, just inside the 220 width. The action is passed as a name, so it has to match
// one the input setup knows.
Common::OrvPrompt& Prompt(const std::string& name, GameObject& parent, Vector2 position, const Common::LocalizedText& text,
                          const std::string& action) {
  GameObject& go = At(name, parent, {1.0f, 0.0f}, position, {220.0f, 44.0f});
  auto& prompt = go.AddComponent<Common::OrvPrompt>();
  prompt.promptName = text;
  prompt.shortcutKey = action;
  prompt.shortcutImage = At("Glyph", go, {0.0f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f}).AddComponent<Image>();
  prompt.mainText = TextAt("Label", go, {0.0f, 0.5f}, {48.0f, 0.0f}, {170.0f, 40.0f}, 26.0f);
  return prompt;
}

// The strip along the top: title, help and sub lines, the back and extra buttons, the prompts,
// the background behind the menus and the gold panel.
void BuildStrip(GameObject& canvas) {
  GameObject& holder = Fill("InfoUI", canvas);
  auto& strip = holder.AddComponent<Rpg::InfoUI>();
  GameObject& background = Fill("Background", holder);
  // Takes no raycasts, so this full-size dark layer does not catch clicks meant for the menus.
  Paint(background, {0.0f, 0.0f, 0.0f, 0.45f}).raycastTarget = false;
  background.SetActive(false);
  strip.background = &background;
  Common::UIController& panel = Panel("Strip", holder, {0.5f, 1.0f}, {0.0f, -12.0f}, {1880.0f, 150.0f});
  GameObject& band = panel.gameObject();
  strip.uiController = panel;
  strip.infoTitle = TextAt("Title", band, {0.0f, 1.0f}, {24.0f, -8.0f}, {900.0f, 56.0f}, 44.0f);
  strip.infoText = TextAt("Help", band, {0.0f, 1.0f}, {24.0f, -66.0f}, {1300.0f, 40.0f}, 28.0f);
  strip.infoSub = TextAt("Sub", band, {0.0f, 1.0f}, {24.0f, -106.0f}, {1300.0f, 36.0f}, 24.0f);
  strip.infoSub->color = Colors::kDim;
  strip.backButton = StripButton("Back", band, {-16.0f, -12.0f});
  strip.b1 = StripButton("B1", band, {-226.0f, -12.0f});
  strip.b2 = StripButton("B2", band, {-436.0f, -12.0f});
  strip.navPrompt = Prompt("NavPrompt", band, {-250.0f, 8.0f}, LocStrings::PromptNav(), "Nav");
  strip.okPrompt = Prompt("OkPrompt", band, {-16.0f, 8.0f}, LocStrings::OK(), "UISubmit");

  GameObject& gold = At("GoldPanel", band, {1.0f, 0.0f}, {-500.0f, 8.0f}, {400.0f, 44.0f});
  auto& counters = gold.AddComponent<Rpg::GoldPanel>();
  counters.goldText = TextAt("Gold", gold, {0.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 40.0f}, 28.0f);
  counters.bagText = TextAt("Bag", gold, {0.0f, 0.5f}, {150.0f, 0.0f}, {120.0f, 40.0f}, 28.0f);
  counters.coffeeImage = At("Coffee", gold, {0.0f, 0.5f}, {280.0f, 0.0f}, {32.0f, 32.0f}).AddComponent<Image>();
  counters.coffeeText = TextAt("CoffeeCount", gold, {0.0f, 0.5f}, {316.0f, 0.0f}, {40.0f, 40.0f}, 26.0f);
  counters.dinnerImage = At("Dinner", gold, {0.0f, 0.5f}, {340.0f, 0.0f}, {32.0f, 32.0f}).AddComponent<Image>();
  counters.dinnerText = TextAt("DinnerCount", gold, {0.0f, 0.5f}, {376.0f, 0.0f}, {40.0f, 40.0f}, 26.0f);
  // Hidden only after its counters are linked; the strip keeps the object itself, so the whole
  // group can be shown or hidden in one step.
  gold.SetActive(false);
  strip.goldPanel = &gold;
}

// Stacks three centred lines, each tied to a different part of the box: status to the top, main
// text to the middle and info to the bottom. A change of the box's height therefore spreads or
// squeezes them without new offsets.
void BuildPopup(GameObject& canvas) {
  GameObject& holder = Fill("NotificationUI", canvas);
  auto& popup = holder.AddComponent<Rpg::NotificationUI>();
  Common::UIController& panel = Panel("Popup", holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 240.0f});
  GameObject& box = panel.gameObject();
  popup.uIController = panel;
  popup.statusText = TextAt("Status", box, {0.5f, 1.0f}, {0.0f, -20.0f}, {860.0f, 44.0f}, 32.0f, Label::Alignment::Center);
  popup.statusText->color = Colors::kDim;
  popup.mainText = TextAt("Main", box, {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 60.0f}, 42.0f, Label::Alignment::Center);
  popup.infoText = TextAt("Info", box, {0.5f, 0.0f}, {0.0f, 24.0f}, {860.0f, 40.0f}, 28.0f, Label::Alignment::Center);
}

// Builds one hero's HUD, inactive, and returns it for the manager's list. The height counts from
// the bottom of the screen, so index 0 gets 20 + 150 * 3 = 470 and index 3 gets 20; panels of 140
// leave a gap of 10.
Rpg::PlayerHUD& HeroPanel(GameObject& parent, int index) {
  // The first hero on top.
  GameObject& go = At("HeroHUD" + std::to_string(index), parent, {1.0f, 0.0f},
                      {-20.0f, 20.0f + 150.0f * static_cast<float>(kHeroPanels - 1 - index)}, {470.0f, 140.0f});
  Paint(go, Colors::kPanel);
  auto& hud = go.AddComponent<Rpg::PlayerHUD>();
  hud.portrait = &Paint(At("Portrait", go, {0.0f, 0.5f}, {12.0f, 0.0f}, {110.0f, 110.0f}), Colors::kPortrait);
  hud.nameText = TextAt("Name", go, {0.0f, 1.0f}, {134.0f, -8.0f}, {220.0f, 40.0f}, 32.0f);
  hud.levelText = TextAt("Level", go, {1.0f, 1.0f}, {-12.0f, -10.0f}, {110.0f, 36.0f}, 26.0f, Label::Alignment::Right);
  hud.hpText = TextAt("Hp", go, {0.0f, 1.0f}, {134.0f, -50.0f}, {320.0f, 30.0f}, 26.0f);
  hud.fullValue = true;
  hud.hpBar = Gauge("HpBar", go, {0.0f, 1.0f}, {134.0f, -82.0f}, {320.0f, 10.0f}, Colors::kHp);
  hud.mpText = TextAt("Mp", go, {0.0f, 1.0f}, {134.0f, -96.0f}, {200.0f, 24.0f}, 20.0f);
  // The mana and stamina bars share one line under the health bar and keep its edges: 134 to 284,
  // a gap of 16, then 300 to 454, which is also where the health bar ends (134 + 320).
  hud.mpBar = Gauge("MpBar", go, {0.0f, 1.0f}, {134.0f, -120.0f}, {150.0f, 8.0f}, Colors::kMp);
  hud.staBar = Gauge("StaBar", go, {0.0f, 1.0f}, {300.0f, -120.0f}, {154.0f, 8.0f}, Colors::kStamina);
  // The positive offset from the top edge places the cast strip above the panel, so it takes no
  // room from the bars.
  GameObject& cast = At("Cast", go, {0.0f, 1.0f}, {134.0f, 34.0f}, {320.0f, 34.0f});
  Paint(cast, Colors::kPanel);
  hud.castPanel = &cast;
  hud.castAbilityText = TextAt("CastName", cast, {0.0f, 0.5f}, {40.0f, 0.0f}, {270.0f, 30.0f}, 24.0f);
  // The charge as a ring that fills.
  GameObject& ring = At("CastRing", cast, {0.0f, 0.5f}, {4.0f, 0.0f}, {30.0f, 30.0f});
  auto& fill = Paint(ring, Colors::kCast);
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Radial360;
  // Gauge makes straight bars, so the ring is put together by hand: an EnergyBar that drives the
  // fill of a radial image. The HUD still sees an ordinary castBar.
  auto& castBar = ring.AddComponent<Common::EnergyBar>();
  castBar.fillImage = fill;
  hud.castBar = castBar;
  cast.SetActive(false);
  // Runs leftwards from the right edge in steps of 34, an icon of 30 plus a gap of 4: -12, -46,
  // -80, -114. The length of this list is the number of status icons the panel has.
  for (int i = 0; i < 4; ++i)
    hud.statusImages.emplace_back(
        At("Status" + std::to_string(i), go, {1.0f, 1.0f}, {-12.0f - 34.0f * static_cast<float>(i), -50.0f}, {30.0f, 30.0f})
            .AddComponent<Image>());
  go.SetActive(false);
  return hud;
}

// Builds either the wide boss panel or a small one that follows its enemy. Both fill the same
// EnemyHUD fields, so the differences are limited to size, font and placement.
Rpg::EnemyHUD& EnemyPanel(const std::string& name, GameObject& parent, bool boss) {
  const Vector2 size = boss ? Vector2{720.0f, 100.0f} : Vector2{166.0f, 72.0f};
  // The boss panel has a fixed place 180 below the top edge, clear of the information strip, which
  // ends at 12 + 150 = 162. A small panel gets a zero offset because its WorldAnchor decides where
  // it appears.
  GameObject& go = boss ? At(name, parent, {0.5f, 1.0f}, {0.0f, -180.0f}, size)
                        : Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}, size);
  Paint(go, Colors::kPanel);
  if (!boss) go.AddComponent<WorldAnchor>().screenOffset = {0.0f, 12.0f};  // over the unit's head
  auto& hud = go.AddComponent<Rpg::EnemyHUD>();
  hud.isBoss = boss;
  const float font = boss ? 32.0f : 22.0f;
  hud.nameText = TextAt("Name", go, {0.0f, 1.0f}, {8.0f, -4.0f}, {size.x - 16.0f, font + 6.0f}, font);
  // Offsets follow the font so that the name keeps its own line: with font 32 the health text
  // starts 42 down and the bar 50 down, with font 22 they start at 32 and 40.
  hud.hpText = TextAt("Hp", go, {1.0f, 1.0f}, {-8.0f, -font - 10.0f}, {90.0f, 26.0f}, 20.0f, Label::Alignment::Right);
  hud.hpBar = Gauge("HpBar", go, {0.0f, 1.0f}, {8.0f, -font - 18.0f}, {size.x - 70.0f, 10.0f}, Colors::kHp);
  hud.staBar = Gauge("StaBar", go, {0.0f, 0.0f}, {8.0f, 8.0f}, {size.x - 16.0f, 6.0f}, Colors::kStamina);
  GameObject& heart = At("NextForm", go, {1.0f, 1.0f}, {-8.0f, -8.0f}, {20.0f, 20.0f});
  Paint(heart, Colors::kCast);
  heart.SetActive(false);
  hud.nextHeart = &heart;
  // Hangs below the panel's bottom edge, while the status icons further down sit above its top
  // edge, so neither covers the name or the bars.
  GameObject& cast = At("Cast", go, {0.0f, 0.0f}, {0.0f, -34.0f}, {size.x, 32.0f});
  Paint(cast, Colors::kPanel);
  hud.castPanel = &cast;
  hud.castAbilityText = TextAt("CastName", cast, {0.0f, 0.5f}, {8.0f, 2.0f}, {size.x - 16.0f, 28.0f}, 20.0f);
  hud.castBar = Gauge("CastBar", cast, {0.0f, 0.0f}, {8.0f, 2.0f}, {size.x - 16.0f, 4.0f}, Colors::kCast);
  cast.SetActive(false);
  for (int i = 0; i < 3; ++i)
    hud.statusImages.emplace_back(
        At("Status" + std::to_string(i), go, {0.0f, 1.0f}, {8.0f + 26.0f * static_cast<float>(i), 24.0f}, {22.0f, 22.0f})
            .AddComponent<Image>());
  go.SetActive(false);
  return hud;
}

void BuildHuds(GameObject& canvas) {
  GameObject& layer = Fill("BattleHUD", canvas);
  auto& manager = layer.AddComponent<Rpg::BattleHUDManager>();
  GameObject& floating = Fill("EnemyPanels", layer);
  // Position in each list is the panel's index, so heroes must be added from 0 upwards to keep the
  // first on top. The small enemy panels share a layer of their own, apart from the boss and hero
  // panels.
  for (int i = 0; i < kEnemyPanels; ++i) manager.enemyHUDs.emplace_back(EnemyPanel("EnemyHUD" + std::to_string(i), floating, false));
  manager.bossHUD = EnemyPanel("BossHUD", layer, true);
  for (int i = 0; i < kHeroPanels; ++i) manager.playerHUDs.emplace_back(HeroPanel(layer, i));
}

// A command screen on a panel of its own, its rows in a column under a heading margin.
template <class Screen, class List>
Screen& CommandScreen(const std::string& name, GameObject& parent, Vector2 position, Vector2 size, List*& list) {
  // Screen has to be named by the caller, but List is deduced from the pointer passed in, so that
  // variable's type decides which menu component is created. The pointer is set here; linking it
  // to the screen is left to the caller, because the field is called menu in one screen and
  // itemMenu in the others.
  Common::UIController& panel = Panel(name, parent, {0.0f, 0.0f}, position, size);
  auto& screen = panel.gameObject().AddComponent<Screen>();
  screen.m_UIController = panel;
  GameObject& rows = RowColumn(panel.gameObject(), {20.0f, -20.0f}, size.x - 40.0f);
  list = &rows.AddComponent<List>();
  return screen;
}

void BuildCommands(GameObject& canvas, Rpg::BattleUI& holder) {
  GameObject& layer = Fill("BattleCommands", canvas);
  // Sits just above the root command panel, which reaches from 20 to 400, and has the same width:
  // 20 + 380 + 10 = 410.
  auto& atb = At("MainATB", layer, {0.0f, 0.0f}, {20.0f, 410.0f}, {kRowWidth + 40.0f, 20.0f}).AddComponent<Rpg::BattleATBUI>();
  atb.mainATB = Gauge("Gauge", atb.gameObject(), {0.0f, 0.0f}, {0.0f, 0.0f}, {kRowWidth + 40.0f, 20.0f}, Colors::kStamina);

  Common::SelectionMenu* rootRows = nullptr;
  Rpg::SelectionMenuItem *skillRows = nullptr, *itemRows = nullptr, *targetRows = nullptr;
  const Vector2 panel{kRowWidth + 40.0f, 380.0f};
  const Vector2 list{kRowWidth + 40.0f, 560.0f};
  auto& root = CommandScreen<Rpg::BattleCommandMenu>("CommandPanel", layer, {20.0f, 20.0f}, panel, rootRows);
  auto& skills = CommandScreen<Rpg::BattleCommandAbility>("SkillPanel", layer, {600.0f, 20.0f}, list, skillRows);
  auto& items = CommandScreen<Rpg::BattleCommandItem>("ItemPanel", layer, {600.0f, 20.0f}, list, itemRows);
  // One of the three is shown at a time: the covered one hides.
  auto& targets = CommandScreen<Rpg::BattleCommandTarget>("TargetPanel", layer, {600.0f, 20.0f}, panel, targetRows);
  rootRows->buttonTemplate = kPlainRow;
  root.menu = rootRows;
  skills.itemMenu = skillRows;
  items.itemMenu = itemRows;
  targets.itemMenu = targetRows;
  root.m_BattleCommandAbility = skills;
  root.m_BattleCommandItem = items;
  // The root, skill and item screens all share one target screen, and below one gauge. A separate
  // copy for any of them would break that sharing.
  root.m_BattleCommandTarget = skills.m_BattleCommandTarget = items.m_BattleCommandTarget = targets;
  root.battleATBUI = skills.battleATBUI = items.battleATBUI = atb;

  auto& commands = layer.AddComponent<Rpg::BattleCommandUI>();
  commands.m_BattleCommandMenu = root;
  holder.commandUI = &commands;
  holder.atbUI = &atb;
}

void BuildResults(GameObject& canvas, Rpg::BattleUI& holder) {
  // Left of the hero panels, which stay up beside it.
  Common::UIController& panel = Panel("VictoryPanel", canvas, {0.5f, 0.5f}, {-220.0f, -40.0f}, {1160.0f, 720.0f});
  GameObject& box = panel.gameObject();
  auto& victory = box.AddComponent<Rpg::BattleVictoryUI>();
  victory.uiController = panel;
  Text(At("Title", box, {0.5f, 1.0f}, {0.0f, -16.0f}, {1100.0f, 70.0f}), "Victory!", 56.0f, Label::Alignment::Center);
  // Rows step down by 140, starting at 110, 250, 390 and 530; the last ends at 654 within the 720
  // panel. They are added in the order of the hero panels, and end at x = 550, left of the item
  // list at 600.
  for (int i = 0; i < kHeroPanels; ++i) {
    GameObject& row = At("Hero" + std::to_string(i), box, {0.0f, 1.0f}, {30.0f, -110.0f - 140.0f * static_cast<float>(i)},
                         {520.0f, 124.0f});
    Paint(row, Colors::kRow);
    auto& bar = row.AddComponent<Rpg::BattleVictoryHeroXP>();
    bar.portrait = &Paint(At("Portrait", row, {0.0f, 0.5f}, {8.0f, 0.0f}, {108.0f, 108.0f}), Colors::kPortrait);
    bar.expBar = Gauge("ExpBar", row, {0.0f, 0.5f}, {132.0f, -10.0f}, {370.0f, 16.0f}, Colors::kExp);
    GameObject& lvlup = At("LevelUp", row, {0.0f, 0.5f}, {132.0f, 28.0f}, {240.0f, 44.0f});
    Text(lvlup, "<color=#f1c40f>LEVEL UP!</color>", 34.0f);
    lvlup.SetActive(false);
    bar.lvlup = &lvlup;
    victory.expHuds.emplace_back(bar);
  }
  GameObject& rows = RowColumn(box, {600.0f, -110.0f}, kRowWidth);
  victory.selectionMenu = rows.AddComponent<Rpg::SelectionMenuItem>();
  holder.victoryUI = &victory;

  Common::UIController& defeatPanel = Panel("DefeatPanel", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f});
  GameObject& dark = defeatPanel.gameObject();
  // Recolours the image that Panel put on the object instead of adding another. It is dereferenced
  // unchecked, so Panel must go on supplying one.
  dark.GetComponent<Image>()->color = {0.12f, 0.0f, 0.02f, 0.85f};
  auto& defeat = dark.AddComponent<Rpg::BattleDefeatUI>();
  defeat.uiController = defeatPanel;
  Text(At("Title", dark, {0.5f, 0.5f}, {0.0f, 60.0f}, {1200.0f, 120.0f}), "Defeat", 96.0f, Label::Alignment::Center);
  auto& defeatRows = RowColumn(dark, {680.0f, -600.0f}, kRowWidth).AddComponent<Common::SelectionMenu>();
  defeatRows.buttonTemplate = kPlainRow;
  defeat.menu = defeatRows;
  holder.defeatUI = &defeat;
}

}  // namespace

// The holder has to exist before BuildCommands and BuildResults, which write their screens into
// it. Call this once per canvas: each call adds a complete new set.
void BuildBattleInterface(GameObject& canvas) {
  Fill("Menus", canvas).AddComponent<Common::MultiMenuController>();
  auto& holder = Fill("BattleUI", canvas).AddComponent<Rpg::BattleUI>();
  BuildHuds(canvas);
  BuildCommands(canvas, holder);
  BuildResults(canvas, holder);
  BuildStrip(canvas);
  BuildPopup(canvas);
}

}  // namespace Orv::Content
