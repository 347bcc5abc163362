#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/input/Command.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/UIController.h"
#include "framework/text/LocalizedText.h"

namespace Orv::Rpg {

class SelectionMenuItem;

// One topic of the user guide: its title and help line, and its page (none when the screen has
// no page of the title's key).
struct HelpTopic {
  Common::LocalizedText helpTopic;
  Common::LocalizedText helpTopicDesc;
  Engine::Handle<Engine::GameObject> infoGraphic;
};

// A topic row: highlighting or confirming it shows the topic's page.
class HelpTopicCommand : public Common::Command {
 public:
  using SelectHelpTopic = std::function<void(const HelpTopic& helpTopic)>;

  HelpTopic helpTopic;
  SelectHelpTopic selectHelpTopic;

  HelpTopicCommand(HelpTopic helpTopic, SelectHelpTopic selectHelpTopic);
  void Select() override;
  void Execute() override;
};

// The user guide: the 23 topics of the guide texts in a list, and beside it the highlighted
// topic's page, one object of `helps` per topic named after the topic's title key. The topics are
// built once; every showing rebuilds the rows. Texts follow the language, pages are found by key.
class HelpUI : public Engine::Component, public Common::IMultiMenu {
 public:
  std::vector<Engine::Handle<Engine::GameObject>> helps;
  Engine::Handle<Common::UIController> menuUIController;
  Engine::Handle<Common::UIController> infoUIController;
  Engine::Handle<SelectionMenuItem> menu;
  std::vector<HelpTopic> helpTopics;

  HelpUI() { DoesNotStep(); }

  void CallMenu();
  void ShowMenu() override;
  void DisableMenu() override { Hide(); }
  void HideMenu() override { Hide(); }
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

  void BuildMenu();
  void SelectHelpTopic(const HelpTopic& helpTopic);
  // Once, at the first showing: the topics in their order, each with the page of its title key.
  void BuildHelpTopics();

 private:
  void Hide();
  bool m_built = false;
};

}  // namespace Orv::Rpg
