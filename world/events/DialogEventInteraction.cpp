/*
 * Shows a dialogue one box at a time: ShowDialog opens line `index` and waits for the box to
 * close, which calls ShowDialog again. With two lines the index runs 0, 1, 2, and the call at 2
 * finishes the run.
 */
#include "world/events/DialogEventInteraction.h"

#include "framework/text/LocStrings.h"
#include "world/cutscene/DialogUI.h"

namespace Orv::Rpg {

void DialogEventInteraction::RunInteraction() {
  SetActorInEvent(eventStarter.Get(), true);
  FaceActor();
  index = 0;
  ShowDialog();
}

void DialogEventInteraction::ShowDialog() {
  const Cutscene::Dialog* lines = dialog.Get();
  Cutscene::DialogUI* box = Cutscene::DialogUI::Instance();
  if (!lines || index < 0 || static_cast<size_t>(index) >= lines->dialogLines.size() || !box) {
    Finish();
    return;
  }
  box->ShowDialog(lines->dialogLines[static_cast<size_t>(index)], nullptr);
  // Disconnected before the next line connects its own handler, so one closing advances one line.
  m_closed = box->OnDialogClosed.Add([this] {
    m_closed.Disconnect();
    ShowDialog();
  });
  ++index;
}

void DialogEventInteraction::FinishInteraction() { SetActorInEvent(eventStarter.Get(), false); }

std::string DialogEventInteraction::EventInteractionPrompt() const { return Common::LocStrings::Talk().Value(); }

}  // namespace Orv::Rpg
