#pragma once
#include "world/cutscene/DialogUI.h"

namespace Orv::Vellora {

// The game layer's dialogue box: the shared one, with its text pass as it is.
class VelloraDialogUI : public Cutscene::DialogUI {
 public:
  void ParseStrings() override { DialogUI::ParseStrings(); }
};

}  // namespace Orv::Vellora
