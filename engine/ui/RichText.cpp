#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Orv::Engine::RichText {

namespace {
constexpr std::array<std::string_view, 34> kTags = {
    "align", "alpha", "b", "color", "cspace", "font", "font-weight", "gradient", "i", "indent",
    "line-height", "line-indent", "link", "lowercase", "margin", "mark", "mspace", "nobr",
    "noparse", "page", "pos", "rotate", "s", "size", "smallcaps", "space", "sprite", "style",
    "sub", "sup", "u", "uppercase", "voffset", "width"};

bool KnownName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::find(kTags.begin(), kTags.end(), lower) != kTags.end();
}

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
        std::string_view tag = text.substr(i, n);
        bool closeNoparse = tag.size() >= 10 && tag.substr(0, 10) == "</noparse>";
        if (!noparse || closeNoparse) {
          if (tag.starts_with("<noparse>")) noparse = true;
          else if (closeNoparse) noparse = false;
          else if (tag.starts_with("<sprite")) shown(std::string_view("\xEF\xBF\xBC"));
          i += n;
          continue;
        }
      }
    }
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
  if (inner.find('<') != std::string_view::npos || inner.empty()) return 0;
  if (inner[0] == '#') return inner.size() > 1 ? end - pos + 1 : 0;
  if (inner[0] == '/') inner.remove_prefix(1);
  std::size_t nameEnd = inner.find_first_of("= ");
  std::string_view name = inner.substr(0, nameEnd);
  return !name.empty() && KnownName(name) ? end - pos + 1 : 0;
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
  Walk(text, [&](std::string_view c) {
    if (n++ < count) out += c;
  });
  return out;
}

}  // namespace Orv::Engine::RichText
