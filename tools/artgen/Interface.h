#pragma once
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Font.h"
#include "tools/common/Recipes.h"

namespace Orv::Tools::Art {

// A piece of the interface: button frames, panels, gauges, cursors, badges, slot frames and
// small markers. Each fills its whole picture (aspect ratio `Canvas::Aspect`), so it stretches
// over the rectangle the screen gives it.
struct InterfacePiece {
  std::string piece, state, shape, direction, glyph;
  Color color, accent, glyphColor;
  float corner = 0.0f, opacity = 1.0f;
  bool checked = false;
};

const std::vector<std::string>& InterfacePieces();
InterfacePiece ReadInterfacePiece(Fields& fields);
// The default size of a piece in pixels.
void InterfaceSize(const std::string& piece, int& width, int& height);
void DrawInterfacePiece(Painter& painter, const InterfacePiece& piece, float aspect, const Font& font);

}  // namespace Orv::Tools::Art
