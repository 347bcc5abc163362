#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Orv::Common {

// A whole number between bounds, typed or stepped with its buttons, the horizontal axis (held:
// repeats every inputinterval seconds of game time) and the tab actions (10 at a time).
class NumericInput : public Engine::Component {
 public:
  Engine::Handle<Engine::InputField> numInput;
  Engine::Handle<Engine::Button> leftButton;
  Engine::Handle<Engine::Button> rightButton;
  Engine::Event<NumericInput, int> OnValueChanged;
  int num = 0;
  int min = 0;
  int max = 0;
  float interval = 0.0f;
  float inputinterval = 0.2f;

  void SetNum(int num, int min, int max);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void DoUp() { Step(1); }
  void DoDown() { Step(-1); }
  void DoUpMore() { Step(10); }
  void DoDownMore() { Step(-10); }

 private:
  void Step(int delta);
  void RefreshNum(const std::string& text);
  void RefreshButtons();
  void Repeat(void (NumericInput::*action)());
  bool m_listening = false;
};

}  // namespace Orv::Common
