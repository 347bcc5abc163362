/*
 * Copies the pattern from left to right, replacing numbered placeholders as it meets them.
 */
#include "framework/text/FormatText.h"

#include "engine/core/Log.h"

namespace Orv::Common {

std::string FormatTextArgs(std::string_view pattern, std::span<const std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes no
    // argument.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out.push_back(c);
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = pattern.find('}', i + 1);
      std::string_view digits = close == std::string_view::npos ? std::string_view() : pattern.substr(i + 1, close - i - 1);
      // At most nine digits keeps std::stoul in range, since 999999999 fits 32 bits.
      bool numbered = !digits.empty() && digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string_view::npos;
      if (numbered) {
        size_t index = std::stoul(std::string(digits));
        if (index < args.size()) out += args[index];
        else {
          Engine::Log::Warning("Text \"" + std::string(pattern) + "\" has no argument for {" + std::string(digits) + "}");
          out += pattern.substr(i, close - i + 1);
        }
        // Continues after the closing brace; the inserted argument is not searched for
        // placeholders.
        i = close;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace Orv::Common
