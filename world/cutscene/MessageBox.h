#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace Orv::Cutscene {

// The panel of the dialogue box: the speaker's name, three message labels (full width, and
// beside a portrait on the left or the right) and the two portraits.
class MessageBox : public Engine::Component {
 public:
  MessageBox() { DoesNotStep(); }

  Engine::Handle<Engine::Label> nameText;
  Engine::Handle<Engine::Label> messageTextFull;
  Engine::Handle<Engine::Label> messageTextLeft;
  Engine::Handle<Engine::Label> messageTextRight;
  Engine::Handle<Engine::Image> portraitLeft;
  Engine::Handle<Engine::Image> portraitRight;

  // The panel's own entrance and exit; the box animates through its UIController instead.
  virtual void AnimateIn() {}
  virtual void AnimateOut() {}
};

// Marks where the scene data keeps the text codes; the codes themselves are applied by
// DialogUI::ParseStrings.
class TextCodes : public Engine::Component {
 public:
  TextCodes() { DoesNotStep(); }
};

}  // namespace Orv::Cutscene
