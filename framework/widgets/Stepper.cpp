/*
 * Lets the player pick one of several texts, with the slider's value as the current index. The
 * arrows only move the slider by one; its value change then reaches RefreshStep, which writes the
 * text and raises OnValueChanged. That listener is connected only while the component is enabled.
 */
#include "framework/widgets/Stepper.h"

#include <memory>

#include "engine/ui/EventSystem.h"
#include "engine/core/Math.h"

namespace Orv::Common {

void Stepper::BindArrow(OrvButton* arrow, void (Stepper::*action)()) {
  if (!arrow) return;
  // The arrow's present sprite is passed on as the command's icon, because SetupButton hides the
  // image of a command without one.
  Engine::SpriteId icon = arrow->iconImage ? arrow->iconImage->sprite : Engine::SpriteId{};
  // The arrow keeps the command and may outlive this stepper, so the command holds a handle and
  // tests it before calling.
  Engine::Handle<Stepper> self(this);
  arrow->SetupButton(std::make_shared<GenericButtonIconCommand>(icon, [self, action] {
    if (self) (self.Get()->*action)();
  }));
}

void Stepper::Start() {
  BindArrow(down.Get(), &Stepper::DoDown);
  BindArrow(up.Get(), &Stepper::DoUp);
}

void Stepper::OnEnable() {
  if (slider) slider->onValueChanged.Add(this, &Stepper::RefreshStep);
}

void Stepper::OnDisable() {
  if (slider) slider->onValueChanged.Remove(this, &Stepper::RefreshStep);
}

void Stepper::SetValues(std::vector<std::string> list, int value) {
  values = std::move(list);
  if (values.empty()) {
    if (valueText) valueText->text.clear();
    return;
  }
  const int count = static_cast<int>(values.size());
  if (value >= count) {
    if (valueText) valueText->text.clear();
    // With three texts a value of 7 becomes 2, the last index.
    value = count - 1;
  }
  if (value < 0) value = 0;  // a bad stored index shows the first option instead of reading outside the list
  if (slider) {
    slider->SetRange(0.0f, static_cast<float>(count - 1));
    slider->SetValue(static_cast<float>(value));
  }
  // Written directly as well, so the text is right without a slider or while the listener is not
  // connected.
  if (valueText) valueText->text = values[value];
}

void Stepper::RefreshStep(float v) {
  // Keeps the index inside the list; with an empty list even 0 is turned away.
  if (v < 0.0f || v >= static_cast<float>(values.size())) return;
  int index = Engine::Math::SaturateCast<int>(v);
  if (valueText) valueText->text = values[index];
  OnValueChanged.Invoke(index);
}

int Stepper::GetValue() const { return slider ? Engine::Math::SaturateCast<int>(slider->value()) : 0; }

void Stepper::DoDown() {
  if (slider) slider->SetValue(slider->value() - 1.0f);
}

void Stepper::DoUp() {
  if (slider) slider->SetValue(slider->value() + 1.0f);
}

void Stepper::SelectStepper() {
  if (auto* events = Engine::EventSystem::current()) events->SetSelectedGameObject(&gameObject());
  if (slider) {
    slider->Select();
    slider->ShowSelectedState();
  }
}

}  // namespace Orv::Common
