#pragma once
#include <functional>

#include "engine/ui/Selectable.h"
#include "framework/menus/BaseUI.h"

namespace Orv::Common {

// A small popup asking for a whole number.
class QuantityModalUI : public BaseUI {
 public:
  using QuantityButtonOk = std::function<void(int quantity)>;

  Engine::Handle<Engine::InputField> numField;
  QuantityButtonOk okEvent;

  void ShowQuantityUI(QuantityButtonOk onOk);
  // Calls okEvent when the text is a whole number; closes in every case.
  void ExecuteButtonOk();
  void ExecuteButtonCancel() { HideUI(); }
};

}  // namespace Orv::Common
