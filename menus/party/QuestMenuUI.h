#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestSlot.h"

namespace Orv::Rpg {

class PlayerParty;
class SelectionMenuItem;

// One task line of the quest screen: the task's text (its progress is not shown).
class QuestTaskUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> taskText;

  QuestTaskUI() { DoesNotStep(); }
  void RefreshText(const QuestTask& task, int32_t progress);
  void SetQuestSlotTask(const QuestTask& task, int32_t progress) { RefreshText(task, progress); }
};

// The party's quests, open ones first, and the highlighted quest's title, description,
// location and task lines. A snapshot made when opened; highlighting another row redraws the
// details.
class QuestMenuUI : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::UIController> menuUIController, infoUIController;
  Engine::Handle<SelectionMenuItem> selectionMenuItem;
  Engine::Handle<Engine::Label> questTitle, questDescription, questLocation;
  std::vector<Engine::Handle<QuestTaskUI>> questTaskUIs;  // the screen's fixed task rows
  Engine::Handle<PlayerParty> playerParty;

  QuestMenuUI() { DoesNotStep(); }
  void CallMenu(PlayerParty& party);
  void ShowMenu() override;
  void DisableMenu() override { HideMenu(); }
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void OnDisable() override { m_selected.Disconnect(); }

  void FillQuests();
  // Empty details for no slot. A quest with more tasks than the screen has rows shows the
  // first ones and logs the rest.
  void ShowQuest(const std::shared_ptr<QuestSlot>& slot);

 private:
  Engine::Connection m_selected;
};

}  // namespace Orv::Rpg
