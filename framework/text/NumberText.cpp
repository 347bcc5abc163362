/*
 * Formats numbers with std::to_chars, which ignores the locale, into stack buffers that hold the
 * longest result.
 */
#include "framework/text/NumberText.h"

#include <charconv>

namespace Orv::Common {

std::string NumberText(float value) {
  if (value == 0.0f) value = 0.0f;  // no "-0" on screen
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  // to_chars writes no terminating null, so result.ptr marks the end.
  std::string text(buf, result.ptr);
  if (auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return text;
}

std::string NumberText(int value) {
  char buf[16];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

}  // namespace Orv::Common
