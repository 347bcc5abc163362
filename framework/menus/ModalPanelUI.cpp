/*
 * Turns a prompt and its choices into commands, then pushes the dialog onto the menu stack, which
 * calls back ShowMenu to build the rows. The question and commands stay in members, so the stack
 * can cover the dialog and later have the same rows rebuilt from them. ShowMenu sets isRunning;
 * DisableMenu and HideMenu clear it.
 */
#include "framework/menus/ModalPanelUI.h"

#include "engine/core/Log.h"
#include "framework/input/ControllerGlyphs.h"
#include "framework/text/LocStrings.h"
#include "framework/menus/MultiMenuController.h"

namespace Orv::Common {

namespace {
ModalPanelUI* Dialog() {
  ModalPanelUI* dialog = ModalPanelUI::Instance();
  if (!dialog) Engine::Log::Error("ModalPanelUI: no dialog in the loaded scenes; the question is dropped");
  return dialog;
}
}  // namespace

void ModalPanelUI::Choices(const std::string& prompt, const std::vector<ModalChoice>& choices) {
  if (ModalPanelUI* dialog = Dialog()) dialog->Ask(prompt, choices);
}

void ModalPanelUI::YesNo(const std::string& prompt, std::function<void()> yesAction) {
  // The instance is looked up when "No" is chosen, not when the question is asked, so the lambda
  // holds no pointer to the dialog.
  YesNo(prompt, std::move(yesAction), [] {
    if (ModalPanelUI* dialog = Instance()) dialog->DefaultNo();
  });
}

void ModalPanelUI::YesNo(const std::string& prompt, std::function<void()> yesAction, std::function<void()> noAction) {
  Choices(prompt, {ModalChoice(LocStrings::Yes().Value(), std::move(yesAction)),
                   ModalChoice(LocStrings::No().Value(), std::move(noAction))});
}

void ModalPanelUI::Ok(const std::string& prompt, std::function<void()> yesAction) {
  Choices(prompt, {ModalChoice(LocStrings::OK().Value(), std::move(yesAction))});
}

void ModalPanelUI::Close() {
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->PreviousMenu();
}

void ModalPanelUI::Ask(const std::string& question, const std::vector<ModalChoice>& choices) {
  // A visible question drops the new one without a log line. This is why an answer calls Close
  // first: HideMenu clears isRunning, and the answer can then ask a follow-up question.
  if (isRunning) return;
  // While another page covers the dialog it still holds its question; replacing it would lose
  // that question's answers and put the dialog on the stack twice.
  MultiMenuController* menus = MultiMenuController::Instance();
  if (menus && menus->Contains(*this)) {
    Engine::Log::Warning("ModalPanelUI: a question is still open under another page; dropped \"" + question + "\"");
    return;
  }
  prompt = question;
  commands.clear();
  // The commands must be filled before CallMenu: NextMenu calls ShowMenu before it returns, and
  // Build reads them there.
  for (const ModalChoice& choice : choices) commands.push_back(std::make_shared<ModalCommand>(choice));
  if (navPrompt) navPrompt->gameObject().SetActive(!ControllerGlyphs::IsKeyboard());
  CallMenu(question);
}

void ModalPanelUI::CallMenu(const std::string& question) {
  prompt = question;
  MultiMenuController* menus = MultiMenuController::Instance();
  if (!menus) {
    Engine::Log::Error("ModalPanelUI: no menu stack in the loaded scenes");
    return;
  }
  // Passing false leaves back allowed; with true PreviousMenu would refuse, and Close could not
  // pop the dialog.
  menus->NextMenu(*this, false);
}

void ModalPanelUI::ShowMenu() {
  isRunning = true;
  if (uiController) uiController->Show();
  Build();
}

void ModalPanelUI::Build() {
  if (messageText) messageText->text = prompt;
  if (!menu) return;
  // ShowMenu runs again when the dialog is uncovered, so the old rows go first or the answers
  // would be listed twice.
  menu->DestroyButtons();
  for (const auto& command : commands) menu->AddButton(command, false, true, false);
  menu->SelectButton(0);
}

void ModalPanelUI::Hide() {
  if (uiController) uiController->Hide();
}

void ModalPanelUI::DisableMenu() {
  isRunning = false;
  Hide();
}

void ModalPanelUI::HideMenu() {
  isRunning = false;
  Hide();
}

void ModalPanelUI::SelectIndex(int index) {
  if (menu) menu->SelectIndex(index);
}

int ModalPanelUI::GetSelectedIndex() { return menu ? menu->GetSelectedButtonIndex() : -1; }

}  // namespace Orv::Common
