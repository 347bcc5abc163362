#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/widgets/OrvButton.h"

namespace Orv::Common {

// A choice among texts on a slider, with arrow buttons: every option row of the options screens.
class Stepper : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> labelText;
  Engine::Handle<Engine::Slider> slider;
  Engine::Handle<Engine::Label> valueText;
  Engine::Handle<OrvButton> down;
  Engine::Handle<OrvButton> up;
  std::vector<std::string> values;
  Engine::Event<Stepper, int> OnValueChanged;

  // Shows values[value]; past the end the last one. An empty list shows nothing.
  void SetValues(std::vector<std::string> values, int value);
  int GetValue() const;
  void SelectStepper();
  void DoDown();
  void DoUp();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshStep(float v);
  void BindArrow(OrvButton* arrow, void (Stepper::*action)());
};

}  // namespace Orv::Common
