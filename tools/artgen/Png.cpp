/*
 * Turns a canvas into the bytes of a PNG picture held in a string. The pixels are packed tightly,
 * filtered row by row, deflated as one stream and then wrapped in checksummed chunks. Header,
 * picture data and end marker must follow the signature in that order.
 */
#include "tools/artgen/Png.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace Orv::Tools::Art {

namespace {

// Most significant byte first, as PNG wants: 300 becomes 00 00 01 2C.
void PutU32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum also covers the four type characters, so
// both are joined before crc32 runs.
void Chunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutU32(out, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// Ties go to a, then b, then c; a decoder repeats the same choice, so the order is fixed. With a =
// 10, b = 20 and c = 15, p is 15 and c wins.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

std::string EncodePng(const Canvas& canvas) {
  const bool opaque = canvas.Opaque();
  const int channels = opaque ? 3 : 4;
  const auto rgba = canvas.Rgba8();
  const std::size_t w = static_cast<std::size_t>(canvas.width()), h = static_cast<std::size_t>(canvas.height());
  const std::size_t stride = w * static_cast<std::size_t>(channels);
  std::vector<uint8_t> rows(h * stride);
  for (std::size_t i = 0, o = 0; i < rgba.size(); i += 4)
    for (int c = 0; c < channels; ++c) rows[o++] = rgba[i + static_cast<std::size_t>(c)];

  // Each row with the filter whose output has the smallest sum of magnitudes.
  std::string filtered;
  filtered.reserve(h * (stride + 1));
  std::vector<uint8_t> candidate(stride), best(stride);
  for (std::size_t y = 0; y < h; ++y) {
    const uint8_t* row = &rows[y * stride];
    const uint8_t* up = y > 0 ? &rows[(y - 1) * stride] : nullptr;
    long bestScore = -1;
    int bestFilter = 0;
    for (int f = 0; f < 5; ++f) {
      long score = 0;
      for (std::size_t i = 0; i < stride; ++i) {
        const int a = i >= static_cast<std::size_t>(channels) ? row[i - static_cast<std::size_t>(channels)] : 0;
        const int b = up ? up[i] : 0;
        const int c = up && i >= static_cast<std::size_t>(channels) ? up[i - static_cast<std::size_t>(channels)] : 0;
        const int predicted = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : Paeth(a, b, c);
        // The difference wraps modulo 256 and is scored as a signed byte: 3 - 5 is stored as 254
        // and counts as 2.
        candidate[i] = static_cast<uint8_t>(row[i] - predicted);
        score += candidate[i] < 128 ? candidate[i] : 256 - candidate[i];
      }
      if (bestScore < 0 || score < bestScore) {
        bestScore = score;
        bestFilter = f;
        // Swapping hands the old best buffer to the next filter, which overwrites it in full.
        best.swap(candidate);
      }
    }
    filtered += static_cast<char>(bestFilter);
    filtered.append(reinterpret_cast<const char*>(best.data()), stride);
  }

  // Goes in as the buffer's capacity and comes back as the compressed length, hence the resize
  // below.
  uLongf size = compressBound(static_cast<uLong>(filtered.size()));
  std::string compressed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(filtered.data()),
                static_cast<uLong>(filtered.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("the picture cannot be compressed");
  compressed.resize(size);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutU32(header, static_cast<uint32_t>(w));
  PutU32(header, static_cast<uint32_t>(h));
  header += static_cast<char>(8);                  // bits per channel
  header += static_cast<char>(opaque ? 2 : 6);     // RGB or RGBA
  // The explicit length is needed, since a plain literal would end at its first zero byte.
  header += std::string("\0\0\0", 3);              // deflate, adaptive filters, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", compressed);
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace Orv::Tools::Art
