#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Orv::Engine {

enum class TextAlign { Default, Left, Center, Right };

// A stretch of a rich-text label drawn in one style.
struct TextRun {
  std::string text;  // shown characters only (a sprite is U+FFFC), possibly with line breaks
  Vector4 color{1.0f};
  bool hasColor = false;  // false: the label's own colour
  bool bold = false;
  bool italic = false;
  float size = 0.0f;  // font size of the run
  TextAlign align = TextAlign::Default;
};

// Splits rich text into styled runs: <b>, <i>, <color=#rrggbb[aa]> or a colour name, <#rrggbb>,
// <alpha=#aa>, <size=N>, <size=N%>, <size=+N>/<size=-N>, <size=Nem> and <align=...>, each with its
// closing tag. Other known tags are dropped as markup (their text is not shown), exactly as
// RichText::Strip drops them, so the runs together hold the stripped text.
std::vector<TextRun> ParseRichText(std::string_view text, float fontSize, bool richText = true);

// "#rrggbb", "#rrggbbaa", "#rgb" or a basic colour name ("red", "white", ...); false otherwise.
bool ParseColor(std::string_view text, Vector4& out);

}  // namespace Orv::Engine
