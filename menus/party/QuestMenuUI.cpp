/*
 * Lists the party's quests and shows the details of the one selected. CallMenu stores the party,
 * pushes the menu and fills the list from the party's QuestTracker. While the menu is shown, the
 * list's selection event leads to ShowQuest, which writes the texts and the task rows; HideMenu
 * cuts that connection.
 */
#include "menus/party/QuestMenuUI.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/LocStrings.h"
#include "menus/common/InfoUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/common/Widgets.h"
#include "rpg/PlayerParty.h"
#include "world/quests/QuestTracker.h"

namespace Orv::Rpg {

void QuestTaskUI::RefreshText(const QuestTask& task, int32_t) { Widgets::SetText(taskText, task.taskText.Value()); }

void QuestMenuUI::CallMenu(PlayerParty& party) {
  playerParty = party;
  if (auto* menus = Common::MultiMenuController::Instance()) menus->NextMenu(*this, false);
  else Engine::Log::Error(name() + ": no menu stack in the loaded scenes");
  if (InfoUI* strip = InfoUI::Instance())
    strip->Show(Common::LocStrings::MenuQuest().Value(), true, true, true, true);
  // Rows are built here and not in ShowMenu, so showing the menu again does not by itself pick up
  // new quests.
  FillQuests();
}

void QuestMenuUI::ShowMenu() {
  if (SelectionMenuItem* list = selectionMenuItem.Get())
    m_selected = list->OnQuestSlotSelected.Add([this](const QuestSlotPtr& slot) { ShowQuest(slot); });
  for (const auto* panel : {&menuUIController, &infoUIController})
    if (Common::UIController* p = panel->Get()) p->Show();
}

void QuestMenuUI::HideMenu() {
  m_selected.Disconnect();
  for (const auto* panel : {&menuUIController, &infoUIController})
    if (Common::UIController* p = panel->Get()) p->Hide();
}

void QuestMenuUI::SelectIndex(int index) {
  if (SelectionMenuItem* list = selectionMenuItem.Get()) list->SelectIndex(index);
}

int QuestMenuUI::GetSelectedIndex() {
  const SelectionMenuItem* list = selectionMenuItem.Get();
  return list ? list->GetSelectedButtonIndex() : -1;
}

// Old rows are destroyed even when there are no quests, so an earlier list cannot remain. A
// missing party or tracker counts as no quests and blanks the details.
void QuestMenuUI::FillQuests() {
  SelectionMenuItem* list = selectionMenuItem.Get();
  if (list) list->DestroyButtons();
  const PlayerParty* party = playerParty.Get();
  const QuestTracker* tracker = party ? party->GetComponent<QuestTracker>() : nullptr;
  const std::vector<QuestSlotPtr> quests = tracker ? tracker->quests : std::vector<QuestSlotPtr>{};
  if (quests.empty()) {
    ShowQuest(nullptr);
    return;
  }
  if (list) {
    list->AddQuestSlots(quests);
    list->SelectFirstButton();
  }
  // The quest taken first, whichever row the list highlighted.
  ShowQuest(quests.front());
}

void QuestMenuUI::ShowQuest(const std::shared_ptr<QuestSlot>& slot) {
  // All rows are hidden first, so a quest with two tasks does not keep the third row of the one
  // before it.
  for (const auto& row : questTaskUIs)
    if (row) row->gameObject().SetActive(false);
  const Quest* quest = slot ? slot->quest : nullptr;
  if (!quest) {
    for (const auto* label : {&questTitle, &questDescription, &questLocation}) Widgets::SetText(*label, std::string());
    return;
  }
  Widgets::SetText(questTitle, quest->questName.Value());
  Widgets::SetText(questDescription, quest->questDescription.Value());
  Widgets::SetText(questLocation, quest->LocationText());
  if (quest->tasks.size() > questTaskUIs.size())
    Engine::Log::Warning("Quest '" + quest->name + "' has " + std::to_string(quest->tasks.size()) +
                         " tasks; the quest screen shows the first " + std::to_string(questTaskUIs.size()));
  // Stops at the shorter of the two: five tasks on three rows show the first three, after the
  // warning above.
  for (size_t i = 0; i < quest->tasks.size() && i < questTaskUIs.size(); ++i) {
    QuestTaskUI* row = questTaskUIs[i].Get();
    if (!row) continue;
    row->gameObject().SetActive(true);
    // The progress list may be shorter than the task list; tasks beyond its end count as 0.
    const int32_t progress = i < slot->questTaskProgress.size() ? slot->questTaskProgress[i] : 0;
    row->RefreshText(quest->tasks[i], progress);
  }
}

}  // namespace Orv::Rpg
