/*
 * Keeps one callback until the next ShowQuantityUI replaces it, and runs it with the parsed number
 * before the panel hides.
 */
#include "framework/menus/QuantityModalUI.h"

#include "framework/text/ParseInt.h"

namespace Orv::Common {

void QuantityModalUI::ShowQuantityUI(QuantityButtonOk onOk) {
  okEvent = std::move(onOk);
  ShowUI();
}

void QuantityModalUI::ExecuteButtonOk() {
  std::optional<int32_t> quantity = numField ? TryParseInt32(numField->text()) : std::nullopt;
  if (quantity && okEvent) okEvent(*quantity);
  HideUI();
}

}  // namespace Orv::Common
