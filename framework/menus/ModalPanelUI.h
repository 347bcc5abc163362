#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "framework/input/Command.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/input/OrvPrompt.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/core/SingletonUI.h"
#include "framework/menus/UIController.h"

namespace Orv::Common {

// The question box of the game: a prompt and a column of answers, opened as a page of the menu
// stack over whatever is showing. Answers never close it by themselves: each answer's action
// calls Close() first and then does its work.
class ModalPanelUI : public SingletonUI<ModalPanelUI>, public IMultiMenu {
 public:
  ModalPanelUI() { DoesNotStep(); }

  Engine::Handle<Engine::Label> messageText;
  Engine::Handle<SelectionMenu> menu;
  Engine::Handle<OrvPrompt> navPrompt;
  Engine::Handle<OrvPrompt> okPrompt;
  Engine::Handle<UIController> uiController;
  std::vector<std::shared_ptr<ICommand>> commands;
  std::string prompt;
  bool isRunning = false;

  // A question asked while one is open (showing or covered) is dropped.
  static void Choices(const std::string& prompt, const std::vector<ModalChoice>& choices);
  // "Yes" runs yesAction; "No" only closes.
  static void YesNo(const std::string& prompt, std::function<void()> yesAction);
  static void YesNo(const std::string& prompt, std::function<void()> yesAction, std::function<void()> noAction);
  static void Ok(const std::string& prompt, std::function<void()> yesAction);
  // A back step on the menu stack: the page below is shown again.
  static void Close();

  void CallMenu(const std::string& prompt);
  void DefaultNo() { Close(); }
  // Hides the panel only.
  void Hide();

  void ShowMenu() override;
  void DisableMenu() override;
  void HideMenu() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

 private:
  void Ask(const std::string& prompt, const std::vector<ModalChoice>& choices);
  void Build();
};

}  // namespace Orv::Common
