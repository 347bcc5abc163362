// Picture recipe files (content/art/recipes/*.json): the input is one file, every recipe of it
// drawn small.
#include <cmath>

#include "tests/fuzz/FuzzTarget.h"
#include "tools/artgen/ArtRecipes.h"
#include "tools/artgen/Png.h"

using namespace Orv::Tools;
using Orv::Fuzz::Check;

// Parses the input, draws the recipes that came through and checks each picture's size, path and
// PNG bytes. The library resolves names of the form folder/id among the recipes of the same input.
// A recipe that throws RecipeError is passed over and the rest still run.
ORV_FUZZ_TARGET(art_recipes) {
  // Static, so the font is loaded once per process and not again for each input.
  static const Art::Font font(Art::Font::DefaultFile());
  std::vector<std::string> errors;
  const auto recipes = ParseRecipes(input, "fuzz.json", errors);
  const Art::ArtLibrary library{font,
                                [&](const std::string& name) -> const Recipe* {
                                  for (const auto& r : recipes)
                                    if (r.folder + "/" + r.id == name) return &r;
                                  return nullptr;
                                },
                                64};
  for (const auto& recipe : recipes) {
    try {
      for (const auto& picture : Art::MakePictures(recipe, library)) {
        const auto& c = picture.canvas;
        Check(c.width() >= 8 && c.width() <= 64 && c.height() >= 8 && c.height() <= 64, "a picture beyond the size limit");
        Check(picture.path.starts_with(recipe.folder + "/" + recipe.id), "a picture named after no recipe");
        Check(picture.path.find("..") == std::string::npos, "a picture path leaves its folder");
        const std::string png = Art::EncodePng(c);
        // A PNG opens with an 8-byte signature whose letters start at offset 1, so more than 8
        // bytes means that something follows it.
        Check(png.size() > 8 && png.compare(1, 3, "PNG") == 0, "an unreadable picture");
      }
    } catch (const RecipeError&) {
      // Refused with a message: what a bad recipe should get.
    }
  }
}
