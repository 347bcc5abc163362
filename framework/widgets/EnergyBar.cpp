/*
 * Sizes a bar against the frame size that InitVal captures once, so a later resize of the frame
 * does not alter the full length.
 */
#include "framework/widgets/EnergyBar.h"

namespace Orv::Common {

using Engine::RectTransform;

void EnergyBar::InitVal() {
  if (init) return;
  rectTransform = GetComponent<RectTransform>();
  // init stays false, so the next SetValue measures again.
  if (!rectTransform) return;
  Engine::Rect r = rectTransform->rect();
  width = r.width;
  height = r.height;
  init = true;
}

void EnergyBar::SetValue(float val) {
  m_value = val;
  if (fillImage) fillImage->SetFillAmount(val);
  InitVal();
  if (!bar) return;
  // A width of 200 and val 0.25 give 50.
  if (direction == EnergyBarDirection::Right)
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width * val);
  else if (direction == EnergyBarDirection::Down)
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height * val);
}

}  // namespace Orv::Common
