/*
 * Runs a scripted timer and formats its value. OnEnter sets the start value and the direction,
 * then OnUpdate moves the time, plays the tick, refreshes the label and tests for the end, in that
 * order.
 */
#include "framework/services/TimerAction.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace Orv::Common {

std::string TimerAction::Format(float value, TimerDisplayType type) {
  if (type == TimerDisplayType::flat) return std::to_string(Engine::Math::SaturateCast<int64_t>(std::trunc(value)));
  int decimals = type == TimerDisplayType::one ? 1 : 2;
  double scale = decimals == 1 ? 10.0 : 100.0;
  // Halves round away from zero, as number patterns do.
  auto scaled = Engine::Math::SaturateCast<int64_t>(std::round(std::fabs(static_cast<double>(value)) * scale));
  // Tested after rounding, so -0.04 with one decimal gives an empty text and no lone minus sign.
  if (scaled == 0) return "";
  auto unit = static_cast<int64_t>(scale);
  std::string whole = scaled / unit == 0 ? "" : std::to_string(scaled / unit);
  std::string frac = std::to_string(scaled % unit);
  // Puts back zeros lost in the remainder: 1.05 with two decimals scales to 105, the remainder 5
  // becomes "05", and the result is "1.05".
  frac.insert(0, static_cast<std::size_t>(decimals) - frac.size(), '0');
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return (value < 0.0f ? "-" : "") + whole + (frac.empty() ? "" : "." + frac);
}

void TimerAction::OnInit() { m_AudioSource = owner().GetComponent<Engine::AudioSource>(); }

void TimerAction::OnEnter() {
  timer = startTime;
  UpdateText();
  // Zero makes the first update tick at once.
  oneSecondTimer = 0.0f;
  // Equal start and end times count as up, so the end is reached on the first update.
  up = startTime <= endTime;
}

void TimerAction::OnUpdate() {
  float dt = Engine::Time::deltaTime();
  timer = up ? timer + dt : timer - dt;
  oneSecondTimer -= dt;
  if (oneSecondTimer <= 0.0f) {
    // The overshoot is dropped, so a long frame plays one tick, not several.
    oneSecondTimer = 1.0f;
    if (auto* source = m_AudioSource.Get(); source && timerClip) source->PlayOneShot(timerClip.Get());
  }
  UpdateText();
  if (up ? timer >= endTime : timer <= endTime) SendEvent(timerEndEvent);
}

void TimerAction::UpdateText() {
  Engine::GameObject* go = Object(timerText);
  if (!go) return;
  if (auto* label = go->GetComponent<Engine::Label>()) label->text = Format(timer, timerDisplayType);
}

}  // namespace Orv::Common
