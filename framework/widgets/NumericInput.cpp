/*
 * Keeps one integer in step with a text field, two buttons and held input. Step only writes the
 * new number to the field; the field's change event then leads to RefreshNum, which clamps it,
 * updates the buttons and announces it. That path needs the subscription made in OnEnable.
 */
#include "framework/widgets/NumericInput.h"

#include <cstdint>
#include <limits>

#include "engine/core/World.h"
#include "framework/input/OrvInput.h"
#include "framework/text/ParseInt.h"

namespace Orv::Common {

void NumericInput::SetNum(int value, int lo, int hi) {
  num = value;
  min = lo;
  max = hi;
  // Comes after the range is stored, because RefreshNum clamps against min and max.
  if (numInput) numInput->SetText(std::to_string(num));
  RefreshButtons();
}

void NumericInput::Start() {
  if (leftButton) leftButton->onClick.Add(this, &NumericInput::DoDown);
  if (rightButton) rightButton->onClick.Add(this, &NumericInput::DoUp);
}

void NumericInput::OnEnable() {
  // m_listening prevents a second subscription, which would announce each change twice.
  if (numInput && !m_listening) {
    numInput->onValueChanged.Add(this, &NumericInput::RefreshNum);
    m_listening = true;
  }
}

void NumericInput::OnDisable() {
  if (numInput && m_listening) numInput->onValueChanged.Remove(this, &NumericInput::RefreshNum);
  m_listening = false;
}

void NumericInput::Step(int delta) {
  // Adds in 64 bits, so 2147483647 plus 1 stops at the limit instead of overflowing.
  int64_t next = static_cast<int64_t>(num) + delta;
  if (next > std::numeric_limits<int32_t>::max()) next = std::numeric_limits<int32_t>::max();
  if (next < std::numeric_limits<int32_t>::min()) next = std::numeric_limits<int32_t>::min();
  num = static_cast<int>(next);
  if (numInput) numInput->SetText(std::to_string(num));
}

void NumericInput::RefreshNum(const std::string& text) {
  if (std::optional<int32_t> parsed = TryParseInt32(text)) {
    int value = *parsed;
    if (value <= min) value = min;
    if (value >= max) value = max;
    num = value;
    // Written back without a second change event: the value is announced once, below.
    if (numInput) numInput->SetTextWithoutNotify(std::to_string(num));
  }
  // Runs for unreadable text too: num keeps its last value and is announced again.
  RefreshButtons();
  OnValueChanged.Invoke(num);
}

void NumericInput::RefreshButtons() {
  if (leftButton) leftButton->interactable = min < num;
  if (rightButton) rightButton->interactable = max >= num;
}

void NumericInput::Repeat(void (NumericInput::*action)()) {
  float dt = Engine::Time::deltaTime();
  // Zero marks a fresh press, which acts at once.
  if (interval == 0.0f) {
    (this->*action)();
    interval = dt;
    return;
  }
  interval += dt;
  if (interval >= inputinterval) {
    // Carries the remainder over: with inputinterval 0.25 and frames of 0.1, the third frame
    // reaches 0.3, acts and leaves 0.05.
    interval -= inputinterval;
    (this->*action)();
  }
}

void NumericInput::Update() {
  // One action runs per frame, the first match winning; releasing all of them resets the timer.
  if (OrvInput::GetButtonDownRight()) Repeat(&NumericInput::DoUp);
  else if (OrvInput::GetButtonDownLeft()) Repeat(&NumericInput::DoDown);
  else if (OrvInput::GetButtonDown(OrvInputAction::UITABRIGHT)) Repeat(&NumericInput::DoUpMore);
  else if (OrvInput::GetButtonDown(OrvInputAction::UITABLEFT)) Repeat(&NumericInput::DoDownMore);
  else interval = 0.0f;
}

}  // namespace Orv::Common
