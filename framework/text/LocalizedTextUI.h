#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Object.h"
#include "framework/text/LocalizedText.h"

namespace Orv::Common {

// Lets a label placed in a scene follow the language by key. The label keeps its own text in
// English (the entry has no English text) and whenever nothing usable comes back. It refreshes
// when enabled, not when the language changes while it is shown.
class LocalizedTextUI : public Engine::Component {
 public:
  std::string key;

  LocalizedTextUI() { DoesNotStep(); }
  void Awake() override;
  void OnEnable() override;

 private:
  Engine::Handle<Engine::Label> text;
  LocalizedText localizedText;
};

}  // namespace Orv::Common
