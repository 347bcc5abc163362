/*
 * Holds an integer width and height, both zero by default.
 */
#pragma once
#include <cstdint>

namespace Orv::Common {

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  Size() = default;
  Size(int32_t w, int32_t h) : width(w), height(h) {}
};

}  // namespace Orv::Common
