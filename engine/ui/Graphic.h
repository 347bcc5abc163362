#pragma once
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

// Sprites and fonts are named by ids; a renderer resolves them. An empty id is none.
using SpriteId = std::string;
using FontId = std::string;

// A picture: sprite, tint and, for filled images, how much of it is drawn.
class Image : public Component {
 public:
  Image() { DoesNotStep(); }
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  SpriteId sprite;
  Vector4 color{1.0f};
  // Multiplies the colour: a selectable's colour transition writes its state's colour here.
  Vector4 tint{1.0f};
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  bool raycastTarget = true;

  float fillAmount() const { return m_fillAmount; }
  void SetFillAmount(float v) { m_fillAmount = std::isnan(v) ? 0.0f : Math::Clamp01(v); }

 private:
  float m_fillAmount = 1.0f;
};

// A text label with rich-text markup (engine/RichText.h) and a typewriter limit: only the first
// maxVisibleCharacters shown characters are drawn. The text wraps at its rectangle's width and
// sits at its top, middle or bottom.
class Label : public Component {
 public:
  Label() { DoesNotStep(); }
  enum class Alignment { Left, Center, Right };
  enum class VerticalAlignment { Top, Middle, Bottom };

  std::string text;
  bool richText = true;
  int maxVisibleCharacters = std::numeric_limits<int>::max();
  FontId font;
  float fontSize = 36.0f;
  Vector4 color{1.0f};
  Alignment alignment = Alignment::Left;
  VerticalAlignment verticalAlignment = VerticalAlignment::Top;

  // Shown characters of the whole text (markup not counted when richText is on).
  int VisibleCharacterCount() const;
  // What is drawn: the text without markup, cut to maxVisibleCharacters.
  std::string VisibleText() const;

  // Size the text wants when it may wrap at maxWidth; a renderer installs a real measure,
  // the default gives every shown character half the font size and lines 1.2 times it.
  Vector2 GetPreferredValues(float maxWidth, float maxHeight) const;
  static std::function<Vector2(const Label&, float maxWidth, float maxHeight)>& Measure();
};

}  // namespace Orv::Engine
