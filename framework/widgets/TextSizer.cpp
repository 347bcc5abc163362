/*
 * Fits a rectangle to its label's text. Refresh finds the rectangles and forces one pass; Update
 * then measures the text, limits it, adds the padding and sets the size on the controlled axes.
 * The last text, size and axes are kept so that unchanged frames cost little.
 */
#include "framework/widgets/TextSizer.h"

#include <algorithm>

namespace Orv::Common {

using Engine::RectTransform;
using Engine::Vector2;

Vector2 TextSizer::SelfSize() const { return _selfRectTransform ? _selfRectTransform->rect().size() : Vector2(0.0f); }

// On an axis that is not controlled both limits are the present inner size: a width of 200 with
// padding 20 gives 180 for each, and adding the padding returns 200.
float TextSizer::MinX() const { return Controls(Horizontal) ? MinSize.x : SelfSize().x - Padding.x; }
float TextSizer::MaxX() const { return Controls(Horizontal) ? MaxSize.x : SelfSize().x - Padding.x; }
float TextSizer::MinY() const { return Controls(Vertical) ? MinSize.y : SelfSize().y - Padding.y; }
float TextSizer::MaxY() const { return Controls(Vertical) ? MaxSize.y : SelfSize().y - Padding.y; }

void TextSizer::Refresh() {
  _forceRefresh = true;
  // Update relies on this flag, so a label assigned later is ignored until Refresh is called
  // again.
  _isTextNull = !Text;
  if (Text) _textRectTransform = Text->GetComponent<RectTransform>();
  _selfRectTransform = GetComponent<RectTransform>();
}

void TextSizer::Update() {
  if (_isTextNull || !Text || !_selfRectTransform) return;
  Vector2 size = SelfSize();
  // Changes to the padding or the size limits are not noticed here; they need a Refresh.
  if (Text->text == _lastText && size == _lastSize && !_forceRefresh && ControlAxes == _lastControlAxes) return;
  Vector2 preferred = Text->GetPreferredValues(MaxX(), MaxY());
  // The upper limit is raised to the lower one, since std::clamp is undefined when they cross; the
  // minimum wins. A preferred width of 300 with a maximum of 250 and padding 10 gives 260.
  float x = std::clamp(preferred.x, MinX(), std::max(MinX(), MaxX())) + Padding.x;
  float y = std::clamp(preferred.y, MinY(), std::max(MinY(), MaxY())) + Padding.y;
  if (Controls(Horizontal)) {
    _selfRectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, x);
    if (ResizeTextObject && _textRectTransform)
      _textRectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, x);
  }
  if (Controls(Vertical)) {
    _selfRectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, y);
    if (ResizeTextObject && _textRectTransform)
      _textRectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, y);
  }
  _lastText = Text->text;
  // Read after resizing, so this pass's own change does not count as a new size in the next frame.
  _lastSize = SelfSize();
  _lastControlAxes = ControlAxes;
  _forceRefresh = false;
}

}  // namespace Orv::Common
