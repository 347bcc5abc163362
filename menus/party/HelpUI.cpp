/*
 * Fills a list with the guide's topics and swaps the visible page as rows are highlighted or
 * confirmed. ShowMenu opens the panels and has BuildMenu make the rows; each row carries a
 * callback into SelectHelpTopic, which is where a page is switched on. The topics outlive a
 * showing, while the rows are thrown away and made again.
 */
#include "menus/party/HelpUI.h"

#include <memory>

#include "engine/core/Log.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/HelpStrings.h"
#include "framework/text/LocStrings.h"
#include "menus/common/InfoUI.h"
#include "menus/common/SelectionMenuItem.h"

namespace Orv::Rpg {

using Common::HelpStrings;

HelpTopicCommand::HelpTopicCommand(HelpTopic topic, SelectHelpTopic select)
    : helpTopic(std::move(topic)), selectHelpTopic(std::move(select)) {
  // Both texts are read from the member because the parameter has already been moved from. They
  // are resolved as the row is built, so a language change reaches the list at the next showing.
  SetName(helpTopic.helpTopic.Value());
  SetDescription(helpTopic.helpTopicDesc.Value());
}

void HelpTopicCommand::Select() {
  if (selectHelpTopic) selectHelpTopic(helpTopic);
}

void HelpTopicCommand::Execute() {
  if (selectHelpTopic) selectHelpTopic(helpTopic);
}

void HelpUI::BuildHelpTopics() {
  // A second run would append every topic again, since the loop below only pushes.
  if (m_built) return;
  m_built = true;
  using Entry = const Common::LocalizedText& (*)();
  // Each pair holds two accessor functions, title first and help line second. Only their addresses
  // are stored, so the table can be constexpr while the texts are fetched in the loop. The order
  // here becomes the order of the rows.
  static constexpr std::pair<Entry, Entry> kTopics[] = {
      {&HelpStrings::Help_Intro, &HelpStrings::Help_IntroHelp},
      {&HelpStrings::Help_CharactersDorvan, &HelpStrings::Help_CharactersDorvanHelp},
      {&HelpStrings::Help_CharactersMiravel, &HelpStrings::Help_CharactersMiravelHelp},
      {&HelpStrings::Help_CharactersSELVINE, &HelpStrings::Help_CharactersSELVINEHelp},
      {&HelpStrings::Help_CharactersHaldor, &HelpStrings::Help_CharactersHaldorHelp},
      {&HelpStrings::Help_Map, &HelpStrings::Help_MapHelp},
      {&HelpStrings::Help_Dungeon, &HelpStrings::Help_DungeonHelp},
      {&HelpStrings::Help_Movement, &HelpStrings::Help_MovementHelp},
      {&HelpStrings::Help_Treasure, &HelpStrings::Help_TreasureHelp},
      {&HelpStrings::Help_Battle, &HelpStrings::Help_BattleHelp},
      {&HelpStrings::Help_Potions, &HelpStrings::Help_PotionsHelp},
      {&HelpStrings::Help_Equip, &HelpStrings::Help_EquipHelp},
      {&HelpStrings::Help_Tech, &HelpStrings::Help_TechHelp},
      {&HelpStrings::Help_StatusEffects, &HelpStrings::Help_StatusEffectsHelp},
      {&HelpStrings::Help_StatusEffectsMagic, &HelpStrings::Help_StatusEffectsMagicHelp},
      {&HelpStrings::Help_StatusEffectsMagic2, &HelpStrings::Help_StatusEffectsMagic2Help},
      {&HelpStrings::Help_StatusEffectsOther, &HelpStrings::Help_StatusEffectsOtherHelp},
      {&HelpStrings::Help_Stats, &HelpStrings::Help_StatsHelp},
      {&HelpStrings::Help_Stats2, &HelpStrings::Help_Stats2Help},
      {&HelpStrings::Help_Stats3, &HelpStrings::Help_Stats3Help},
      {&HelpStrings::Help_Town, &HelpStrings::Help_TownHelp},
      {&HelpStrings::Help_Alchemy, &HelpStrings::Help_AlchemyHelp},
      {&HelpStrings::Help_Reforge, &HelpStrings::Help_ReforgeHelp},
  };
  for (const auto& [title, help] : kTopics) {
    HelpTopic topic{title(), help(), {}};
    // The object's name is compared with the title's key, not its translated text, so the match
    // holds in any language. The first match wins; with none, the handle stays empty.
    for (const auto& page : helps)
      if (page && page->name() == topic.helpTopic.key) {
        topic.infoGraphic = page;
        break;
      }
    helpTopics.push_back(std::move(topic));
  }
}

void HelpUI::CallMenu() {
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(*this, false);
  else Engine::Log::Error(name() + ": no menu stack in the loaded scenes");
}

void HelpUI::ShowMenu() {
  if (auto* panel = menuUIController.Get()) panel->Show();
  if (auto* panel = infoUIController.Get()) panel->Show();
  if (InfoUI* strip = InfoUI::Instance()) strip->Show(Common::LocStrings::MenuHelp().Value(), true, true, true, true);
  BuildMenu();
}

void HelpUI::BuildMenu() {
  BuildHelpTopics();
  SelectionMenuItem* list = menu.Get();
  if (!list) return;
  // Without this the rows of the last showing would stay, and a second showing would list 46 rows
  // instead of 23.
  list->DestroyButtons();
  // The command keeps its own copy of the topic, but the callback captures this screen, so a row
  // must not be used after the screen is gone.
  for (const HelpTopic& topic : helpTopics)
    list->AddButton(std::make_shared<HelpTopicCommand>(topic, [this](const HelpTopic& t) { SelectHelpTopic(t); }), false,
                    true, false);
  list->SelectFirstButton();
}

void HelpUI::SelectIndex(int index) {
  if (SelectionMenuItem* list = menu.Get()) list->SelectIndex(index);
}

int HelpUI::GetSelectedIndex() {
  const SelectionMenuItem* list = menu.Get();
  // -1 stands for a screen without a list.
  return list ? list->GetSelectedButtonIndex() : -1;
}

void HelpUI::SelectHelpTopic(const HelpTopic& topic) {
  // Hiding comes first because the wanted page is itself one of these; the other order would
  // switch it off again. A topic without a page leaves them all hidden.
  for (const auto& page : helps)
    if (page) page->SetActive(false);
  if (Engine::GameObject* page = topic.infoGraphic.Get()) page->SetActive(true);
}

void HelpUI::Hide() {
  if (auto* panel = menuUIController.Get()) panel->Hide();
  if (auto* panel = infoUIController.Get()) panel->Hide();
}

}  // namespace Orv::Rpg
