/*
 * Fills or hides a command's two info labels by one shared rule; without a command both stay as
 * they were.
 */
#include "framework/widgets/CommandView.h"

#include "engine/core/GameObject.h"

namespace Orv::Common {

void CommandView::ShowInfo(EmptyInfo empty) {
  if (!command) return;
  auto show = [empty](const Engine::Handle<Engine::Label>& label, const OptionalText& text) {
    Engine::Label* l = label.Get();
    if (!l) return;
    bool shown = text && (empty == EmptyInfo::Shown || !text->empty());
    // A label being hidden keeps its previous text.
    if (shown) l->text = *text;
    l->gameObject().SetActive(shown);
  };
  show(info1Text, command->info1());
  show(info2Text, command->info2());
}

}  // namespace Orv::Common
