#pragma once
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace Orv::Common {

// A rectangle that fits itself (and optionally its label) to the label's text, within bounds.
// It works once armed by Refresh(), which scene builders call after setting its fields.
class TextSizer : public Engine::Component {
 public:
  enum Mode { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

  Engine::Handle<Engine::Label> Text;
  bool ResizeTextObject = true;
  Engine::Vector2 Padding{0.0f};
  Engine::Vector2 MaxSize{1000.0f, std::numeric_limits<float>::infinity()};
  Engine::Vector2 MinSize{0.0f};
  Mode ControlAxes = Both;

  virtual float MinX() const;
  virtual float MinY() const;
  virtual float MaxX() const;
  virtual float MaxY() const;
  void Update() override;
  virtual void Refresh();

 private:
  bool Controls(Mode axis) const { return (ControlAxes & axis) != 0; }
  Engine::Vector2 SelfSize() const;

  std::string _lastText;
  Mode _lastControlAxes = None;
  Engine::Vector2 _lastSize{0.0f};
  bool _forceRefresh = false;
  bool _isTextNull = true;
  Engine::Handle<Engine::RectTransform> _textRectTransform;
  Engine::Handle<Engine::RectTransform> _selfRectTransform;
};

}  // namespace Orv::Common
