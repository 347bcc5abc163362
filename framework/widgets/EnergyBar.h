#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Orv::Common {

enum class EnergyBarDirection { Right = 0, Down = 1 };

// A gauge: the bar stretches over a fraction of its frame's size, rightward or downward; a fill
// image (a ring) shows the same fraction as its fill amount.
class EnergyBar : public Engine::Component {
 public:
  EnergyBar() { DoesNotStep(); }

  Engine::Handle<Engine::RectTransform> bar;
  Engine::Handle<Engine::Image> fillImage;
  EnergyBarDirection direction = EnergyBarDirection::Right;
  Engine::Handle<Engine::RectTransform> rectTransform;
  float width = 0.0f;
  float height = 0.0f;
  bool init = false;

  void Awake() override { InitVal(); }
  // Captures the frame's size, once.
  void InitVal();
  // val is the filled fraction, 0 to 1.
  void SetValue(float val);
  // The fraction set last.
  float value() const { return m_value; }

 private:
  float m_value = 0.0f;
};

}  // namespace Orv::Common
