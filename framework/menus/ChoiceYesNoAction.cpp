#include "framework/menus/ChoiceYesNoAction.h"

#include "engine/script/StateGraph.h"
#include "framework/text/Loc.h"
#include "framework/menus/ModalPanelUI.h"

namespace Orv::Common {

void ChoiceYesNoAction::OnEnter() {
  // The dialog may outlive the graph that asked; its answer then only closes the dialog.
  Engine::Handle<Engine::StateGraph> asker(&graph());
  auto answer = [this, asker](const std::string* event) {
    return [this, asker, event] {
      ModalPanelUI::Close();
      if (asker) SendEvent(*event);
    };
  };
  ModalPanelUI::YesNo(Loc::Get(Get(promptKey)), answer(&yesEvent), answer(&noEvent));
}

}  // namespace Orv::Common
