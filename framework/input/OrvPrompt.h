#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "framework/text/LocalizedText.h"

namespace Orv::Common {

// A prompt: a label and the glyph of an input action. It hides itself when the action has no
// glyph on the device in use, and follows the device through the input-source-update news.
class OrvPrompt : public Engine::Component {
 public:
  OrvPrompt() { DoesNotStep(); }
  LocalizedText promptName;
  std::string shortcutKey;
  Engine::Handle<Engine::Image> shortcutImage;
  Engine::Handle<Engine::Label> mainText;
  Engine::Handle<Engine::Image> background;

  void CheckShortcutKey();
  void OnInputSourceUpdate() { CheckShortcutKey(); }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Orv::Common
