/*
 * Lays the pictures out as a grid of thumbnails, fourteen to a row, each over a checkerboard and
 * with its file name underneath. The layout is worked out in whole pixels and divided by the
 * sheet's height where it goes to the painter.
 */
#include "tools/artgen/Sheet.h"

#include <algorithm>

namespace Orv::Tools::Art {

Canvas ContactSheet(const std::vector<Picture>& pictures, const Font& font) {
  constexpr int kCell = 112, kThumb = 96, kLabel = 16, kColumns = 14;
  // Rounds up, so 15 pictures need (15 + 13) / 14 = 2 rows; an empty list still gets one row and
  // so a canvas of positive size.
  const int rows = std::max(1, (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns);
  Canvas sheet(kColumns * kCell, rows * (kCell + kLabel));
  const float unit = static_cast<float>(sheet.height());
  Painter p(sheet);
  p.Fill(RoundBox({sheet.Aspect() * 0.5f, 0.5f}, {sheet.Aspect() * 0.5f, 0.5f}), Color{0.16f, 0.17f, 0.2f, 1.0f});
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Canvas& pic = pictures[i].canvas;
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    const int cx = col * kCell, cy = row * (kCell + kLabel);
    // Shrinks the longer side to 96 pixels but never enlarges: 192 by 96 becomes 96 by 48. The
    // lower limit of 1 below keeps very thin pictures from vanishing.
    const float scale = std::min(1.0f, static_cast<float>(kThumb) / static_cast<float>(std::max(pic.width(), pic.height())));
    const int w = std::max(1, static_cast<int>(static_cast<float>(pic.width()) * scale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(pic.height()) * scale));
    const int x = cx + (kCell - w) / 2, y = cy + (kCell - h) / 2;
    // A checkerboard under the thumbnail shows what is transparent.
    for (int ty = 0; ty < h; ty += 8)
      for (int tx = 0; tx < w; tx += 8)
        if (((tx + ty) / 8) % 2 == 0)
          p.Fill(RoundBox({(static_cast<float>(x + tx) + 4.0f) / unit, (static_cast<float>(y + ty) + 4.0f) / unit},
                          {std::min(4.0f, static_cast<float>(w - tx) * 0.5f) / unit, std::min(4.0f, static_cast<float>(h - ty) * 0.5f) / unit}),
                 Color{0.22f, 0.23f, 0.27f, 1.0f});
    sheet.Draw(pic.Shrunk(w, h), x, y);
    std::string name = pictures[i].path;
    if (const auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // The folder is gone by now, so a dot in a folder name cannot cut the label.
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    if (name.size() > 16) name = name.substr(0, 15) + "~";
    const Vec2 at{(static_cast<float>(cx) + static_cast<float>(kCell) * 0.5f) / unit,
                  (static_cast<float>(cy + kCell) + static_cast<float>(kLabel) * 0.4f) / unit};
    p.Fill(font.Text(name, at, 10.0f / unit), Color{0.85f, 0.86f, 0.9f, 1.0f});
  }
  return sheet;
}

}  // namespace Orv::Tools::Art
