#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Event.h"
#include "world/cutscene/Dialog.h"
#include "world/events/EventInteraction.h"

namespace Orv::Rpg {

// Talking to someone: the lines of a dialogue shown one box after another; the run ends when
// the box of the last line has closed.
class DialogEventInteraction : public EventInteraction {
 public:
  Engine::AssetRef<Cutscene::Dialog> dialog;
  int32_t index = 0;  // the next line to show

  DialogEventInteraction() { eventType = EventInteractionType::ButtonPress; }

  void RunInteraction() override;
  void FinishInteraction() override;
  std::string EventInteractionPrompt() const override;

 private:
  void ShowDialog();
  Engine::Connection m_closed;
};

}  // namespace Orv::Rpg
