/*
 * Opens the skip question in the shared modal panel and reports whether it really came up.
 */
#include "world/cutscene/SkipPrompt.h"

#include "framework/menus/ModalPanelUI.h"
#include "framework/text/LocStrings.h"

namespace Orv::Cutscene {

bool AskSkipCutscene(std::function<void()> yes, std::function<void()> no) {
  Common::ModalPanelUI* dialog = Common::ModalPanelUI::Instance();
  // Must be tested first: another question's isRunning would make the last line report this one as
  // open.
  if (!dialog || dialog->isRunning) return false;
  Common::ModalPanelUI::YesNo(Common::LocStrings::SkipCutscenePrompt().Value(), std::move(yes), std::move(no));
  return dialog->isRunning;
}

}  // namespace Orv::Cutscene
