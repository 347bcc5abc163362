#pragma once
#include <string>

#include "tools/artgen/Canvas.h"

namespace Orv::Tools::Art {

// The picture as PNG bytes: 8-bit RGB when every pixel is opaque, else RGBA; each row with the
// filter that suits it best, compressed at zlib's highest level. No time stamp or other chunk,
// so the same pixels always give the same bytes.
std::string EncodePng(const Canvas& canvas);

}  // namespace Orv::Tools::Art
