#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "tools/artgen/Canvas.h"

namespace Orv::Tools::Art {

// A font read once, whose glyph outlines become shapes, so text is smoothed, shaded and
// outlined like any other part. Outlines are taken unhinted in font units, so the same text
// gives the same shape at every size.
class Font {
 public:
  // Throws std::runtime_error when the file cannot be read as a font.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // UTF-8 text centred on `center` by its ink, `height` tall per em. Characters the font lacks
  // are skipped. Safe to call from several threads.
  ShapeRef Text(std::string_view text, Vec2 center, float height) const;

  // DejaVu Sans Bold from fonts-dejavu-core, the interface's own face.
  static std::filesystem::path DefaultFile();

 private:
  struct Library;
  Library* m_library;
  mutable std::mutex m_mutex;
};

}  // namespace Orv::Tools::Art
