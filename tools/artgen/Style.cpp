/*
 * Turns colour text from recipes into Color values and holds the fixed list of item qualities with
 * their colours.
 */
#include "tools/artgen/Style.h"

namespace Orv::Tools::Art {

Color ColorOf(const std::string& text, const std::string& what) {
  Color c;
  if (!ParseColor(text, c)) throw RecipeError(what + ": '" + text + "' is no colour (\"#rgb\", \"#rrggbb\" or with alpha)");
  return c;
}

Color ReadColor(Fields& fields, std::string_view key, Color fallback) {
  const auto* v = fields.Get(key);
  if (!v) return fallback;
  Color c;
  if (!v->is_string() || !ParseColor(v->get<std::string>(), c))
    fields.Fail(key, "must be a colour (\"#rgb\", \"#rrggbb\" or with alpha)");
  return c;
}

// The default text is parsed on each call, even when the recipe gives the field, so a misspelt
// default throws RecipeError at once.
Color ReadColor(Fields& fields, std::string_view key, const char* fallback) {
  return ReadColor(fields, key, ColorOf(fallback, "default"));
}

const std::vector<std::string>& QualityNames() {
  static const std::vector<std::string> names{"none", "common", "rare", "epic", "legendary", "divine", "unique"};
  return names;
}

Color QualityColor(const std::string& quality) {
  if (quality == "rare") return {0.30f, 0.80f, 0.36f, 1.0f};
  if (quality == "epic") return {0.28f, 0.52f, 0.95f, 1.0f};
  if (quality == "legendary") return {0.68f, 0.38f, 0.92f, 1.0f};
  if (quality == "divine") return {0.98f, 0.82f, 0.25f, 1.0f};
  if (quality == "unique") return {0.96f, 0.52f, 0.20f, 1.0f};
  // "common", "none" and any unknown name all end here, so a misspelt quality gives this
  // near-white and no error.
  return {0.86f, 0.87f, 0.90f, 1.0f};
}

}  // namespace Orv::Tools::Art
