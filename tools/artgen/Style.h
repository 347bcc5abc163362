#pragma once
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Font.h"
#include "tools/common/Recipes.h"

namespace Orv::Tools::Art {

// The dark line every figure is outlined with.
inline constexpr Color kInk{0.10f, 0.08f, 0.12f, 1.0f};

// A colour field ("#rrggbb" and the other forms of ParseColor).
Color ReadColor(Fields& fields, std::string_view key, Color fallback);
Color ReadColor(Fields& fields, std::string_view key, const char* fallback);
// A colour from text; throws RecipeError naming `what`.
Color ColorOf(const std::string& text, const std::string& what);

// The item qualities and their colours: common white, rare green, epic blue, legendary purple,
// divine yellow, unique orange; "none" leaves the background out.
const std::vector<std::string>& QualityNames();
Color QualityColor(const std::string& quality);

}  // namespace Orv::Tools::Art
