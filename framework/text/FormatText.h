#pragma once
#include <span>
#include <string>
#include <string_view>

namespace Orv::Common {

// Fills the numbered placeholders of a text: "{0}" takes the first argument, "{1}" the second,
// and so on; "{{" and "}}" write one brace. A placeholder without an argument stays as written
// (and is logged), so a bad translation shows rather than breaking the screen.
std::string FormatTextArgs(std::string_view pattern, std::span<const std::string_view> args);

template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
  const std::string_view list[] = {std::string_view(args)..., std::string_view()};
  return FormatTextArgs(pattern, std::span<const std::string_view>(list, sizeof...(Args)));
}

}  // namespace Orv::Common
