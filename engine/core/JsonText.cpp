/*
 * Turns a JSON document into text by walking it recursively and appending to one string. Numbers
 * are formatted here with std::to_chars; texts, keys, booleans and null are left to the library's
 * dump. Both layouts share the same walk, and the depth passed down matters only for indenting.
 */
#include "engine/core/JsonText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Orv::Engine {

namespace {

void AppendNumber(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  // Room enough: the longest shortest-form double, such as -2.2250738585072014e-308, takes 24
  // characters.
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, d).ptr;
  out.append(buf, end);
  // "-0" would read back as the whole number 0; a fraction keeps the sign.
  if (d == 0.0 && std::signbit(d)) out += ".0";
}

// Signed and unsigned values come in their own type, so those above the int64_t maximum keep their
// value. Either takes at most 20 characters.
template <class I>
void AppendInteger(std::string& out, I value) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void NewLine(std::string& out, int depth) {
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Writes `j` at the current position; the caller has already placed any line break and indent
// before it. Indented, {"a":[1]} puts "a" after 2 spaces, 1 after 4, and the closing bracket after
// 2 again, since children get depth + 1 and closers the container's own depth.
void Append(std::string& out, const Json& j, bool indented, int depth) {
  switch (j.type()) {
    case Json::value_t::number_float:
      AppendNumber(out, j.get<double>());
      return;
    case Json::value_t::number_integer:
      AppendInteger(out, j.get<std::int64_t>());
      return;
    case Json::value_t::number_unsigned:
      AppendInteger(out, j.get<std::uint64_t>());
      return;
    case Json::value_t::object: {
      if (j.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ',';
        first = false;
        if (indented) NewLine(out, depth + 1);
        // Dumped as a JSON text of its own, which adds the quotes and escapes the key.
        out += Json(it.key()).dump();
        out += indented ? ": " : ":";
        Append(out, it.value(), indented, depth + 1);
      }
      if (indented) NewLine(out, depth);
      out += '}';
      return;
    }
    case Json::value_t::array: {
      if (j.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      bool first = true;
      for (const auto& element : j) {
        if (!first) out += ',';
        first = false;
        if (indented) NewLine(out, depth + 1);
        Append(out, element, indented, depth + 1);
      }
      if (indented) NewLine(out, depth);
      out += ']';
      return;
    }
    default:
      out += j.dump();  // null, booleans, texts (escaped and checked as UTF-8), binary
      return;
  }
}

}  // namespace

std::string JsonText(const Json& document, JsonLayout layout) {
  std::string out;
  Append(out, document, layout == JsonLayout::Indented, 0);
  return out;
}

}  // namespace Orv::Engine
