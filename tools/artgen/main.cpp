// artgen: draws the game's pictures from recipe files (see tools/README.md).
#include <iostream>
#include <map>
#include <memory>

#include "tools/artgen/ArtRecipes.h"
#include "tools/artgen/Png.h"
#include "tools/artgen/Sheet.h"
#include "tools/common/ToolRun.h"

using namespace Orv::Tools;

namespace {

const char* kUsage =
    "usage: artgen --out DIR [--check] [--list] [--only ID]... [--sheet FILE] RECIPES...\n"
    "  Draws every recipe of the recipe files (or folders of them) into DIR/<folder>/<id>.png.\n"
    "  --check   compare with DIR instead of writing; fails on a missing, different or stray file\n"
    "  --list    print each picture's path\n"
    "  --only    draw only the recipes with this id (repeatable)\n"
    "  --sheet   also write a contact sheet of every picture to FILE\n";

// The results of one recipe: png[k] is the encoded form of pictures[k], so both lists must keep
// the same order.
struct Made {
  std::vector<Art::Picture> pictures;
  std::vector<std::string> png;
};

}  // namespace

int main(int argc, char** argv) {
  ToolOptions options;
  if (!ParseToolOptions(argc, argv, kUsage, options)) return 2;
  std::vector<std::string> errors;
  const auto recipes = LoadRecipes(options.recipes, errors);
  std::map<std::string, const Recipe*> byName;
  // The map points into `recipes`, which must not grow or move from here on. If two recipes share
  // a folder and id, the later one wins.
  for (const auto& r : recipes) byName[r.folder + "/" + r.id] = &r;

  std::unique_ptr<Art::Font> font;
  try {
    font = std::make_unique<Art::Font>(Art::Font::DefaultFile());
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
  const Art::ArtLibrary library{*font, [&](const std::string& name) -> const Recipe* {
                                  auto it = byName.find(name);
                                  return it == byName.end() ? nullptr : it->second;
                                }};
  const std::vector<const Recipe*> chosen = ChooseRecipes(recipes, options.only);
  // Sized before the jobs start, so each job fills only its own slot and needs no lock.
  std::vector<Made> made(chosen.size());
  const auto failed = MakeInParallel(chosen.size(), [&](std::size_t i) {
    made[i].pictures = Art::MakePictures(*chosen[i], library);
    for (const auto& p : made[i].pictures) made[i].png.push_back(Art::EncodePng(p.canvas));
  });

  OutputFolder out(options.out, options.check);
  std::vector<Art::Picture> sheet;
  // Output waits until the jobs are done and follows recipe order, so the listing doesn't depend
  // on which job finished first.
  for (std::size_t i = 0; i < made.size(); ++i) {
    Made& m = made[i];
    if (!failed[i].empty()) errors.push_back(failed[i]);
    // Counting the PNGs leaves out pictures that a failed job never got round to encoding.
    for (std::size_t k = 0; k < m.png.size(); ++k) {
      if (options.list) std::cout << m.pictures[k].path << "\n";
      out.Put(m.pictures[k].path, m.png[k]);
      // Moving the picture out must come last, as its path is used just above.
      if (!options.sheet.empty()) sheet.push_back(std::move(m.pictures[k]));
    }
  }
  // With --only, the files of recipes not chosen would count as strays, so the search needs a full
  // run.
  if (options.check && options.only.empty()) out.FindStrays({".png"});
  if (!options.sheet.empty()) {
    // Opened with checking off, so the sheet is written even in a --check run.
    OutputFolder docs(options.sheet.parent_path(), false);
    docs.Put(options.sheet.filename().string(), Art::EncodePng(Art::ContactSheet(sheet, *font)));
    for (const auto& p : docs.problems()) errors.push_back(p);
  }
  return FinishTool("artgen", "picture(s)", options, out, errors);
}
