/*
 * Drives two menu screens: a page of party counters with a running clock, and a list of enemy
 * kinds with details of the highlighted one. Both CallMenu methods store the party before pushing
 * their screen on the menu stack, because the text built on showing is read through that handle.
 * The counters page passes its own party on to the bestiary. There, each row's command calls back
 * into SelectBestiaryEnemy, which fills the labels and the picture. Lists are cleared and rebuilt
 * at every showing, so rows do not carry state from one visit to the next.
 */
#include "menus/party/StatusMenuUI.h"

#include <cmath>
#include <memory>

#include "battle/ai/UnitBattleAI.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "framework/text/NumberText.h"
#include "menus/common/InfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/common/Widgets.h"
#include "menus/party/HelpUI.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/items/Item.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitStatsStrings.h"

namespace Orv::Rpg {

using Common::LocStrings;
using S = UnitStatsStrings;

namespace {

// Without a menu stack the screen is not pushed; the log entry carries the caller's name so the
// scene's setup can be traced.
void Push(Common::IMultiMenu& menu, const std::string& who) {
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(menu, false);
  else Engine::Log::Error(who + ": no menu stack in the loaded scenes");
}

// Each panel is tested by itself, so a screen with only one of the two set still shows and hides
// that one.
void ShowBoth(const Engine::Handle<Common::UIController>& a, const Engine::Handle<Common::UIController>& b, bool shown) {
  for (const auto* panel : {&a, &b})
    if (Common::UIController* p = panel->Get()) shown ? p->Show() : p->Hide();
}

std::string Line(const Common::LocalizedText& label, const std::string& value) {
  return S::FormatStat(label.Value(), value) + "\n";
}

std::string Index(int index) { return "[" + std::to_string(index) + "] "; }

}  // namespace

// ---- The bestiary ----

BestiaryEnemyCommand::BestiaryEnemyCommand(int i, EnemyUnitInfo& enemy, SelectBestiaryEnemy select, Bestiary* record)
    : index(i), enemyInfo(enemy), bestiary(record), selectBestiaryEnemy(std::move(select)) {
  // One recorded kill is enough, and no record at all counts as undiscovered. The answer is fixed
  // when the row is made, so a later kill shows only after BuildMenu has made the rows again.
  discovered = record && record->GetMonsterKills(enemy.enemyId) > 0;
  if (discovered) {
    SetName(Index(index) + enemy.GetName());
    SetDescription(enemy.GetName());
  } else {
    SetName(Index(index) + "???");
    SetDescription("???");
    SetDisabled(true);
  }
}

void BestiaryEnemyCommand::Show() {
  // If the enemy behind the handle is gone, the callback is not made and the details keep what
  // they showed before.
  if (const EnemyUnitInfo* enemy = enemyInfo.Get(); enemy && selectBestiaryEnemy)
    selectBestiaryEnemy(index, *enemy, discovered);
}

void BestiaryUI::CallMenu(PlayerParty& party) {
  playerParty = party;
  Push(*this, name());
}

void BestiaryUI::ShowMenu() {
  ShowBoth(menuUIController, infoUIController, true);
  if (InfoUI* strip = InfoUI::Instance()) strip->Show(LocStrings::MenuBestiary().Value(), true, true, true, true);
  BuildMenu();
}

void BestiaryUI::HideMenu() { ShowBoth(menuUIController, infoUIController, false); }

void BestiaryUI::SelectIndex(int index) {
  if (SelectionMenuItem* list = menu.Get()) list->SelectIndex(index);
}

int BestiaryUI::GetSelectedIndex() {
  const SelectionMenuItem* list = menu.Get();
  // -1 means there is no list to ask.
  return list ? list->GetSelectedButtonIndex() : -1;
}

void BestiaryUI::BuildMenu() {
  SelectionMenuItem* list = menu.Get();
  if (!list) return;
  // Old rows go first, or reopening the screen would list the enemies twice. This also comes
  // before the test for game data, so missing data leaves an empty list rather than stale rows.
  list->DestroyButtons();
  RpgDatabase* database = RpgDatabase::Instance();
  const RpgDatabaseHolder* db = RpgDatabase::DB();
  PlayerParty* party = playerParty.Get();
  Bestiary* record = party ? party->bestiary() : nullptr;
  if (!database || !db) return;
  for (size_t i = 0; i < db->enemies.size(); ++i) {
    Engine::GameObject* enemy = database->EnemyTemplate(db->enemies[i]);
    auto* info = enemy ? enemy->GetComponent<EnemyUnitInfo>() : nullptr;
    // A skipped entry still uses up its index: if entry 1 is excluded, the rows read [0], [2],
    // [3]. The number shown is therefore the place in the registry and not the row's position in
    // the list.
    if (!info || info->excludeFromBestiary) continue;
    // The callback captures this screen, so the rows must not be run after it is gone. The enemy
    // info comes from the registry's template object.
    list->AddButton(std::make_shared<BestiaryEnemyCommand>(
                        static_cast<int>(i), *info,
                        [this](int index, const EnemyUnitInfo& e, bool found) { SelectBestiaryEnemy(index, e, found); },
                        record),
                    false, true, false);
  }
  list->SelectFirstButton();
}

void BestiaryUI::SelectBestiaryEnemy(int index, const EnemyUnitInfo& enemy, bool discovered) {
  if (!discovered) {
    Widgets::SetText(enemyNameText, Index(index) + "???");
    Widgets::SetText(enemyDescText, std::string());
    Widgets::SetText(enemySkillsText, std::string());
    if (Engine::Image* image = enemyImage.Get()) image->sprite = tempSprite;
    return;
  }
  const PlayerParty* party = playerParty.Get();
  Widgets::SetText(enemyNameText, Index(index) + enemy.GetName());
  Widgets::SetText(enemyDescText, BuildDesc(enemy));
  Widgets::SetText(enemySkillsText, BuildSkills(enemy, party ? party->bestiary() : nullptr));
  if (Engine::Image* image = enemyImage.Get()) image->sprite = enemy.GetEnemySprite();
}

// Walks small tables that pair a label function with a UnitStats getter, so adding a stat means
// adding one table row. An enemy without UnitStats gives empty text.
std::string BestiaryUI::BuildDesc(const EnemyUnitInfo& enemy) {
  const UnitStats* stats = enemy.GetComponent<UnitStats>();
  if (!stats) return std::string();
  using Getter = float (UnitStats::*)() const;
  struct Row {
    const Common::LocalizedText& (*label)();
    Getter value;
  };
  // Makes one block: the title in brackets, then a line for each row, its getter called through
  // the member pointer. With gap set, a second line break after the last row leaves an empty line
  // before the next block.
  auto section = [&](const Common::LocalizedText& title, std::initializer_list<Row> rows, bool gap) {
    std::string out = "<align=left>[" + title.Value() + "]\n";
    for (const Row& row : rows) out += S::FormatStat(row.label().Value(), Common::NumberText((stats->*row.value)())) + "\n";
    return gap ? out + "\n" : out;
  };
  std::string out = section(LocStrings::Stats(),
                            {{&S::LocHpSh, &UnitStats::GetEnHp},
                             {&S::LocAtkSh, &UnitStats::GetEnAtk},
                             {&S::LocMagSh, &UnitStats::GetEnMag},
                             {&S::LocSpdSh, &UnitStats::GetEnSpd},
                             {&S::LocArmorSh, &UnitStats::GetEnArmor},
                             {&S::LocSpiritSh, &UnitStats::GetEnSpirit}},
                            true);
  out += section(LocStrings::Element(),
                 {{&S::LocFireResSh, &UnitStats::GetEnFireRes},
                  {&S::LocLightningResSh, &UnitStats::GetEnLightningRes},
                  {&S::LocEarthResSh, &UnitStats::GetEnEarthRes},
                  {&S::LocIceResSh, &UnitStats::GetEnIceRes}},
                 true);
  out += section(LocStrings::StatusEffects(),
                 {{&S::LocPoisonResSh, &UnitStats::GetEnPoisonRes},
                  {&S::LocSilenceResSh, &UnitStats::GetEnSilenceRes},
                  {&S::LocConfuseResSh, &UnitStats::GetEnConfuseRes},
                  {&S::LocSleepResSh, &UnitStats::GetEnSleepRes},
                  {&S::LocStunResSh, &UnitStats::GetEnStunRes},
                  {&S::LocBlindResSh, &UnitStats::GetEnBlindRes},
                  {&S::LocSlowResSh, &UnitStats::GetEnSlowRes},
                  {&S::LocNerfResistSh, &UnitStats::GetEnNerfRes}},
                 true);
  // Other enemies get no rewards block, so their text ends with the empty line that closes the
  // status effects.
  if (enemy.isBoss && !enemy.isSecondForm)
    out += section(LocStrings::Rewards(), {{&S::LocExpSh, &UnitStats::GetEnExp}, {&S::LocGoldSh, &UnitStats::GetEnGold}},
                   false);
  return out;
}

// The number under the encounters heading is the kill count, 0 without a record. With 3 kills the
// text runs: heading, "3", an empty line, the skills heading, then one ability name per line.
std::string BestiaryUI::BuildSkills(const EnemyUnitInfo& enemy, const Bestiary* bestiary) {
  const int32_t kills = bestiary ? bestiary->GetMonsterKills(enemy.enemyId) : 0;
  std::string out = "[" + LocStrings::Encounters().Value() + "]\n" + std::to_string(kills) + "\n\n[" +
                    LocStrings::Skills().Value() + "]\n";
  // Without a UnitBattleAI the skills heading stays with nothing below it; null entries in the
  // ability list are passed over.
  if (auto* ai = enemy.GetComponent<UnitBattleAI>())
    for (const Item* ability : ai->GetAbilities())
      if (ability) out += ability->displayName.Value() + "\n";
  return out;
}

// ---- The status screen ----

void StatusMenuUI::CallMenu(PlayerParty& party) {
  playerParty = party;
  Push(*this, name());
  // The title reads "Quest", as the screen has always been titled.
  if (InfoUI* strip = InfoUI::Instance()) strip->Show(LocStrings::MenuQuest().Value(), true, true, true, true);
}

void StatusMenuUI::ShowMenu() {
  ShowBoth(menuUIController, infoUIController, true);
  BuildMenu();
  // The counters are turned into text once per showing, and before the refresh loop starts, since
  // the loop joins this text to the clock line.
  PreCalcStatus();
  // Ends a loop left running by an earlier showing; otherwise two loops would write the same
  // label.
  StopAllCoroutines();
  (void)StartCoroutine(RefreshStatus());
}

void StatusMenuUI::HideMenu() {
  // RefreshStatus has no end of its own, so hiding the screen has to stop it.
  StopAllCoroutines();
  ShowBoth(menuUIController, infoUIController, false);
}

void StatusMenuUI::SelectIndex(int index) {
  if (SelectionMenuItem* list = menu.Get()) list->SelectIndex(index);
}

int StatusMenuUI::GetSelectedIndex() {
  const SelectionMenuItem* list = menu.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

void StatusMenuUI::BuildMenu() {
  SelectionMenuItem* list = menu.Get();
  if (!list) return;
  list->DestroyButtons();
  list->AddButton(std::make_shared<GenericButtonInfoCommand>(LocStrings::MenuBestiary().Value(),
                                                             LocStrings::MenuBestiaryHelp().Value(),
                                                             [this] { DoBestiary(); }),
                  false, true, false);
  list->AddButton(std::make_shared<GenericButtonInfoCommand>(LocStrings::MenuHelp().Value(),
                                                             LocStrings::MenuHelpHelp().Value(), [this] { DoHelp(); }),
                  false, true, false);
  list->SelectFirstButton();
}

void StatusMenuUI::DoBestiary() {
  // CallMenu takes a reference, so the party handle is tested before it is dereferenced. With no
  // party or no screen, the button does nothing.
  if (BestiaryUI* screen = bestiaryUI.Get(); screen && playerParty) screen->CallMenu(*playerParty);
}

void StatusMenuUI::DoHelp() {
  if (HelpUI* screen = helpUI.Get()) screen->CallMenu();
}

// Works only from the statistics passed in and touches no screen state. Each entry ends in a line
// break, so the block can follow TimeLine directly. A steps value of 12.9 is cut to 12 before it
// is printed.
std::string StatusMenuUI::StatusLines(const PartyStats& stats) {
  auto n = [](int64_t v) { return std::to_string(v); };
  return Line(S::LocBattlesWon(), n(stats.battlesWon)) + Line(S::LocMonstersDefeated(), n(stats.monstersDefeated)) +
         Line(S::LocBossesDefeated(), n(stats.bossesDefeated)) + Line(S::LocNumFlee(), n(stats.numFlee)) +
         Line(S::LocBoughtItems(), n(stats.boughtItems)) + Line(S::LocSoldItems(), n(stats.soldItems)) +
         Line(S::LocChestsOpened(), n(stats.chestsOpened)) + Line(S::LocAlchemyUsed(), n(stats.alchemyUsed)) +
         Line(S::LocReforgedUsed(), n(stats.reforgeUsed)) +
         // Whole steps, toward zero; a count past the 64-bit range saturates.
         Line(S::LocStepsTaken(), n(Engine::Math::SaturateCast<int64_t>(std::trunc(stats.stepsTaken)))) +
         S::FormatStat("Coffee", n(stats.coffee)) + "\n" + S::FormatStat("Dinner", n(stats.dinner)) + "\n";
}

void StatusMenuUI::PreCalcStatus() {
  const PlayerParty* party = playerParty.Get();
  // Without a party this is empty, and the page shows the time line alone.
  status = party ? StatusLines(party->partyStats) : std::string();
}

// Without a party the label still appears, with an empty value.
std::string StatusMenuUI::TimeLine() const {
  const PlayerParty* party = playerParty.Get();
  return S::FormatStat(S::LocTimePlayed().Value(), party ? party->partyStats.GetTimePlayed() : std::string()) + "\n";
}

// Rewrites the whole text each second, but only TimeLine is computed anew; the counters come from
// the text stored by PreCalcStatus. Writing before waiting spares the first pass a second of old
// text.
Engine::Routine StatusMenuUI::RefreshStatus() {
  for (;;) {
    Widgets::SetText(statusText, TimeLine() + status);
    co_await Engine::WaitForSecondsRealtime(1.0f);
  }
}

}  // namespace Orv::Rpg
