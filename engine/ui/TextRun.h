#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Orv::Engine {

enum class TextAlign { Default, Left, Center, Right };

// How far a line break moves down, baseline to baseline, as "<line-height=...>" sets it for the
// breaks after it: the font's own spacing, a length in the label's units (a plain number, or "em"
// of the label's font size), or a share of the font's own spacing ("%"). A tiny length puts the
// next line over this one: "<align=left>Label<line-height=0.01>\n<align=right>Value" is one row.
struct LineHeight {
  enum class Kind { Normal, Length, Share };
  Kind kind = Kind::Normal;
  float value = 0.0f;
  bool operator==(const LineHeight&) const = default;
  // The move in pixels, given the font's own spacing in pixels and the pixels per label unit.
  float Advance(float normal, float unitScale) const {
    return kind == Kind::Length ? value * unitScale : kind == Kind::Share ? value * normal : normal;
  }
};

// A stretch of a rich-text label drawn in one style.
struct TextRun {
  std::string text;  // shown characters only (a sprite is U+FFFC), possibly with line breaks
  Vector4 color{1.0f};
  bool hasColor = false;  // false: the label's own colour
  bool bold = false;
  bool italic = false;
  float size = 0.0f;  // font size of the run
  TextAlign align = TextAlign::Default;
  LineHeight lineHeight;  // for the line breaks in this run
};

// Splits rich text into styled runs: <b>, <i>, <color=#rrggbb[aa]> or a colour name, <#rrggbb>,
// <alpha=#aa>, <size=N>, <size=N%>, <size=+N>/<size=-N>, <size=Nem>, <align=...> and
// <line-height=N|Nem|N%>, each with its closing tag (a closed line height is the font's own again;
// a negative or unreadable one changes nothing). Other known tags are dropped as markup (their text is not shown), exactly as
// RichText::Strip drops them, so the runs together hold the stripped text.
std::vector<TextRun> ParseRichText(std::string_view text, float fontSize, bool richText = true);

// "#rrggbb", "#rrggbbaa", "#rgb" or a basic colour name ("red", "white", ...); false otherwise.
bool ParseColor(std::string_view text, Vector4& out);

}  // namespace Orv::Engine
