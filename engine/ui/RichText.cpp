/*
 * Separates markup from shown characters in label text. Walk() does the scanning: at each '<' it
 * asks TagLength() whether a tag starts there, reads it with ReadTag(), and hands whatever is
 * shown to a callback. Strip(), VisibleLength() and VisiblePrefix() differ only in that callback,
 * so they agree on what counts as one character.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Orv::Engine::RichText {

namespace {
// Names must be lower case here, since KnownName() lowers the name it looks up before comparing.
constexpr std::array<std::string_view, 34> kTags = {
    "align", "alpha", "b", "color", "cspace", "font", "font-weight", "gradient", "i", "indent",
    "line-height", "line-indent", "link", "lowercase", "margin", "mark", "mspace", "nobr",
    "noparse", "page", "pos", "rotate", "s", "size", "smallcaps", "space", "sprite", "style",
    "sub", "sup", "u", "uppercase", "voffset", "width"};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool KnownName(std::string_view name) { return std::find(kTags.begin(), kTags.end(), Lower(name)) != kTags.end(); }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Walks the text, calling `shown(bytes)` for every shown character (one code point, or a sprite).
template <class F>
void Walk(std::string_view text, F&& shown) {
  bool noparse = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::size_t n = TagLength(text, i);
      if (n > 0) {
        const Tag tag = ReadTag(text.substr(i + 1, n - 2));
        const bool closeNoparse = tag.close && tag.name == "noparse";
        // Inside noparse only the closing noparse tag is consumed; another tag falls through and
        // its '<' is shown like any character.
        if (!noparse || closeNoparse) {
          if (tag.name == "noparse") noparse = !tag.close;
          else if (tag.name == "sprite" && !tag.close) shown(std::string_view("\xEF\xBF\xBC"));
          i += n;
          continue;
        }
      }
    }
    // Takes one byte plus the UTF-8 continuation bytes after it, so the two bytes C3 A9 count as
    // one character.
    std::size_t len = 1;
    while (i + len < text.size() && IsContinuation(static_cast<unsigned char>(text[i + len]))) ++len;
    shown(text.substr(i, len));
    i += len;
  }
}
}  // namespace

std::size_t TagLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size() || text[pos] != '<') return 0;
  std::size_t end = text.find('>', pos + 1);
  if (end == std::string_view::npos) return 0;
  std::string_view inner = text.substr(pos + 1, end - pos - 1);
  // A second '<' before the '>' makes the first one plain text: in "a < b <i>" only "<i>" is a
  // tag.
  if (inner.find('<') != std::string_view::npos || inner.empty()) return 0;
  if (inner[0] == '#') return inner.size() > 1 ? end - pos + 1 : 0;
  if (inner[0] == '/') inner.remove_prefix(1);
  std::size_t nameEnd = inner.find_first_of("= ");
  std::string_view name = inner.substr(0, nameEnd);
  // The length includes both brackets, so "<size=20>" gives 9.
  return !name.empty() && KnownName(name) ? end - pos + 1 : 0;
}

Tag ReadTag(std::string_view inner) {
  Tag out;
  if (inner.starts_with('#')) return out;
  out.close = inner.starts_with('/');
  if (out.close) inner.remove_prefix(1);
  out.name = Lower(inner.substr(0, inner.find_first_of("= ")));
  return out;
}

std::string Strip(std::string_view text) {
  std::string out;
  Walk(text, [&](std::string_view c) { out += c; });
  return out;
}

int VisibleLength(std::string_view text) {
  int n = 0;
  Walk(text, [&](std::string_view) { ++n; });
  return n;
}

std::string VisiblePrefix(std::string_view text, int count) {
  std::string out;
  int n = 0;
  // Counts shown characters only: 3 of "<b>He</b>llo" gives "Hel", and a count of 0 or less gives
  // an empty string.
  Walk(text, [&](std::string_view c) {
    if (n++ < count) out += c;
  });
  return out;
}

}  // namespace Orv::Engine::RichText
