/*
 * Supplies the label's character counting, typewriter cut and size measurement. Text with markup
 * goes through the RichText helpers, while plain text is handled here as UTF-8, so a limit never
 * splits a character's bytes. Size requests go through a replaceable function that starts out as
 * EstimateSize.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RichText.h"
#include "engine/ui/TextRun.h"

namespace Orv::Engine {

namespace {
int CodePoints(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "é" counts
  // once.
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PrefixCodePoints(const std::string& s, int count) {
  std::size_t i = 0;
  for (int n = 0; i < s.size() && n < count; ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

// At font size 36 a character advances 18 and a normal line is 43.2 high. A maxWidth of zero or
// less turns wrapping off.
Vector2 EstimateSize(const Label& label, float maxWidth, float maxHeight) {
  const float advance = label.fontSize * 0.5f, lineHeight = label.fontSize * 1.2f;
  float width = 0.0f, widest = 0.0f, height = lineHeight;
  for (const TextRun& run : ParseRichText(label.text, label.fontSize, label.richText)) {
    // A line break moves down by the line height in force where it falls.
    const float step = run.lineHeight.Advance(lineHeight, 1.0f);
    for (char ch : run.text) {
      unsigned char c = static_cast<unsigned char>(ch);
      if ((c & 0xC0) == 0x80) continue;
      if (c == '\n' || (maxWidth > 0.0f && width + advance > maxWidth)) {
        height += step;
        widest = std::max(widest, width);
        // A wrapped character opens the next line and takes up its advance there; a newline takes
        // up none.
        width = c == '\n' ? 0.0f : advance;
        continue;
      }
      width += advance;
    }
  }
  widest = std::max(widest, width);
  return {widest, std::min(height, maxHeight)};
}
}  // namespace

int Label::VisibleCharacterCount() const { return richText ? RichText::VisibleLength(text) : CodePoints(text); }

std::string Label::VisibleText() const {
  // A negative limit shows nothing.
  int n = std::max(0, maxVisibleCharacters);
  return richText ? RichText::VisiblePrefix(text, n) : PrefixCodePoints(text, n);
}

std::function<Vector2(const Label&, float, float)>& Label::Measure() {
  static std::function<Vector2(const Label&, float, float)> measure = EstimateSize;
  return measure;
}

Vector2 Label::GetPreferredValues(float maxWidth, float maxHeight) const { return Measure()(*this, maxWidth, maxHeight); }

}  // namespace Orv::Engine
