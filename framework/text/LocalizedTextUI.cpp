/*
 * Copies the looked-up text into the label on the same object each time the component is enabled.
 */
#include "framework/text/LocalizedTextUI.h"

#include "engine/core/GameObject.h"

namespace Orv::Common {

void LocalizedTextUI::Awake() { text = GetComponent<Engine::Label>(); }

void LocalizedTextUI::OnEnable() {
  localizedText.key = key;
  std::string value = localizedText.Value();
  if (!value.empty() && text) text->text = std::move(value);
}

}  // namespace Orv::Common
