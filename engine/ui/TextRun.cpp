/*
 * Turns a label's markup into runs of equally styled text. ParseRichText walks the string once: a
 * recognised tag changes the style held in local stacks and counters, and other characters go
 * through emit, which opens a new run only when the style differs from the last run's. The value
 * parsers above it work on views of the caller's text, and sizes and line heights fall back to the
 * setting in force when a value can't be read.
 */
#include "engine/ui/TextRun.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/ui/RichText.h"

namespace Orv::Engine {

namespace {
// The unsigned char parameter matters: std::tolower is undefined for negative values, which UTF-8
// bytes can be where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Strips any mix of quotes and spaces, matched or not, and returns a view into the caller's
// characters.
std::string_view Unquote(std::string_view v) {
  while (!v.empty() && (v.front() == '"' || v.front() == '\'' || v.front() == ' ')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == '"' || v.back() == '\'' || v.back() == ' ')) v.remove_suffix(1);
  return v;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A plain finite decimal: "inf" and "nan" are no sizes.
bool ParseFloat(std::string_view s, float& out) {
  // from_chars accepts a leading minus but no plus or spaces, and the end check refuses leftovers
  // such as "12x".
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A size from a <size> value; one that is not a positive finite size keeps the current one.
float ParseSize(std::string_view v, float base, float current) {
  v = Unquote(v);
  // The -1 stands for "nothing read": it survives every failed parse and makes the last line
  // return the current size.
  float n = 0.0f, out = -1.0f;
  if (v.ends_with('%') && ParseFloat(v.substr(0, v.size() - 1), n)) {
    // Relative sizes refer to the label's base size, not the enclosing tag's: with base 20, "150%"
    // gives 30 even inside a larger <size>.
    out = base * n * 0.01f;
  } else if (v.ends_with("em") && ParseFloat(v.substr(0, v.size() - 2), n)) {
    out = base * n;
  } else {
    if (v.ends_with("px")) v.remove_suffix(2);
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
      // A sign means an offset from the base, held to at least 1: with base 20, "-4" gives 16 and
      // "-30" gives 1.
      if (ParseFloat(v.substr(1), n)) out = std::max(1.0f, base + (v.front() == '-' ? -n : n));
    } else if (ParseFloat(v, n)) {
      out = n;
    }
  }
  return out > 0.0f && std::isfinite(out) ? out : current;
}

// A percentage stays a factor ("120%" becomes Share 1.2) because the font's own spacing is not
// known here, while "1.5em" with base 20 is already Length 30. Unlike a font size, zero is
// accepted.
LineHeight ParseLineHeight(std::string_view v, float base, LineHeight current) {
  v = Unquote(v);
  float n = 0.0f;
  LineHeight out;
  if (v.ends_with('%') && ParseFloat(v.substr(0, v.size() - 1), n)) out = {LineHeight::Kind::Share, n * 0.01f};
  else if (v.ends_with("em") && ParseFloat(v.substr(0, v.size() - 2), n)) out = {LineHeight::Kind::Length, base * n};
  else if (ParseFloat(v.ends_with("px") ? v.substr(0, v.size() - 2) : v, n)) out = {LineHeight::Kind::Length, n};
  else return current;
  return out.value >= 0.0f && std::isfinite(out.value) ? out : current;
}
}  // namespace

// Writes `out` only on success, so a caller's colour survives a failed parse.
bool ParseColor(std::string_view text, Vector4& out) {
  text = Unquote(text);
  if (text.starts_with('#')) {
    std::string_view h = text.substr(1);
    // At most eight digits are decoded, and entries past the text's length stay unset; the length
    // checks below read only filled ones and refuse longer text.
    int n[8];
    for (std::size_t i = 0; i < h.size() && i < 8; ++i)
      if ((n[i] = Hex(h[i])) < 0) return false;
    if (h.size() == 3) {
      // One digit spans 0..15, so "f" gives 1 and "8" gives 0.533, the same as writing the digit
      // twice.
      out = {n[0] / 15.0f, n[1] / 15.0f, n[2] / 15.0f, 1.0f};
      return true;
    }
    if (h.size() == 6 || h.size() == 8) {
      out = {(n[0] * 16 + n[1]) / 255.0f, (n[2] * 16 + n[3]) / 255.0f, (n[4] * 16 + n[5]) / 255.0f,
             h.size() == 8 ? (n[6] * 16 + n[7]) / 255.0f : 1.0f};
      return true;
    }
    return false;
  }
  static const std::pair<const char*, Vector4> kNames[] = {
      {"black", {0, 0, 0, 1}},        {"white", {1, 1, 1, 1}},       {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  std::string lower = Lower(text);
  for (const auto& [name, c] : kNames)
    if (lower == name) {
      out = c;
      return true;
    }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, float fontSize, bool richText) {
  std::vector<TextRun> runs;
  TextRun style;
  style.size = fontSize;
  std::vector<Vector4> colors;
  std::vector<float> sizes;
  std::vector<TextAlign> aligns;
  LineHeight lineHeight;
  int bold = 0, italic = 0;
  // Negative means no alpha tag is in force; otherwise it replaces the alpha of whichever colour
  // is on top, including colours opened later.
  float alpha = -1.0f;
  auto current = [&] {
    TextRun r;
    r.hasColor = !colors.empty() || alpha >= 0.0f;
    r.color = colors.empty() ? Vector4(1.0f) : colors.back();
    if (alpha >= 0.0f) r.color.w = alpha;
    r.bold = bold > 0;
    r.italic = italic > 0;
    r.size = sizes.empty() ? fontSize : sizes.back();
    r.align = aligns.empty() ? TextAlign::Default : aligns.back();
    r.lineHeight = lineHeight;
    return r;
  };
  // Runs are created only when characters arrive, so "<b></b>" leaves no empty run and returning
  // to the same style continues the last one.
  auto emit = [&](std::string_view chars) {
    TextRun r = current();
    if (runs.empty() || runs.back().hasColor != r.hasColor || runs.back().color != r.color ||
        runs.back().bold != r.bold || runs.back().italic != r.italic || runs.back().size != r.size ||
        runs.back().align != r.align || runs.back().lineHeight != r.lineHeight)
      runs.push_back(r);
    runs.back().text += chars;
  };
  if (!richText) {
    // Plain text always yields exactly one run, even when empty, whereas empty rich text yields
    // none.
    emit(text);
    return runs;
  }

  bool noparse = false;
  std::size_t i = 0;
  while (i < text.size()) {
    // Zero means the '<' opens no tag and is shown as text; otherwise the length covers both
    // brackets, hence the n - 2 below.
    std::size_t n = text[i] == '<' ? RichText::TagLength(text, i) : 0;
    if (n > 0) {
      std::string_view tag = text.substr(i + 1, n - 2);
      const RichText::Tag read = RichText::ReadTag(tag);
      const std::string& name = read.name;
      const bool close = read.close;
      // Inside noparse only its closing tag counts; any other tag falls through and is emitted as
      // written.
      if (!noparse || (close && name == "noparse")) {
        i += n;
        const std::size_t eq = tag.find('=');
        std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
        if (tag.starts_with('#')) {
          Vector4 c;
          if (ParseColor(tag, c)) colors.push_back(c);
        } else if (name == "noparse") {
          noparse = !close;
        } else if (name == "b") {
          // A counter lets tags nest: in "<b><b>x</b>y" the y is still bold. Stopping at zero
          // keeps a stray close from cancelling a later open.
          bold = close ? std::max(0, bold - 1) : bold + 1;
        } else if (name == "i") {
          italic = close ? std::max(0, italic - 1) : italic + 1;
        } else if (name == "color") {
          Vector4 c;
          if (close) {
            if (!colors.empty()) colors.pop_back();
          } else if (ParseColor(value, c)) {
            colors.push_back(c);
          }
        } else if (name == "alpha") {
          // "#aa": the alpha of a colour; anything else keeps the alpha in force.
          Vector4 c;
          const std::string_view hex = Unquote(value);
          if (close) alpha = -1.0f;
          else if (hex.starts_with('#') && ParseColor("#000000" + std::string(hex.substr(1)), c)) alpha = c.w;
        } else if (name == "size") {
          if (close) {
            if (!sizes.empty()) sizes.pop_back();
          } else {
            // An unreadable value pushes the size in force again, so the closing tag still has its
            // own entry to pop.
            sizes.push_back(ParseSize(value, fontSize, sizes.empty() ? fontSize : sizes.back()));
          }
        } else if (name == "align") {
          if (close) {
            if (!aligns.empty()) aligns.pop_back();
          } else {
            std::string v = Lower(Unquote(value));
            aligns.push_back(v == "center" ? TextAlign::Center
                             : v == "right" ? TextAlign::Right
                             : TextAlign::Left);
          }
        } else if (name == "line-height") {
          // Line heights are not stacked: one close returns to the font's spacing however many
          // were opened.
          lineHeight = close ? LineHeight{} : ParseLineHeight(value, fontSize, lineHeight);
        } else if (name == "sprite" && !close) {
          emit("\xEF\xBF\xBC");
        }
        continue;
      }
    }
    // Takes a lead byte together with its UTF-8 continuation bytes (10xxxxxx), so a character is
    // emitted whole.
    std::size_t len = 1;
    while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
    emit(text.substr(i, len));
    i += len;
  }
  return runs;
}

}  // namespace Orv::Engine
