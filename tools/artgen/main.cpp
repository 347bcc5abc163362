// artgen: draws the game's pictures from recipe files (see tools/README.md).
#include <algorithm>
#include <atomic>
#include <iostream>
#include <map>
#include <thread>

#include "tools/artgen/ArtRecipes.h"
#include "tools/artgen/Png.h"
#include "tools/artgen/Sheet.h"

using namespace Orv::Tools;

namespace {

const char* kUsage =
    "usage: artgen --out DIR [--check] [--list] [--only ID]... [--sheet FILE] RECIPES...\n"
    "  Draws every recipe of the recipe files (or folders of them) into DIR/<folder>/<id>.png.\n"
    "  --check   compare with DIR instead of writing; fails on a missing, different or stray file\n"
    "  --list    print each picture's path\n"
    "  --only    draw only the recipes with this id (repeatable)\n"
    "  --sheet   also write a contact sheet of every picture to FILE\n";

struct Made {
  std::vector<Art::Picture> pictures;
  std::vector<std::string> png;
  std::string error;
};

}  // namespace

int main(int argc, char** argv) {
  ToolOptions options;
  if (!ParseToolOptions(argc, argv, kUsage, options)) return 2;
  std::vector<std::string> errors;
  const auto recipes = LoadRecipes(options.recipes, errors);
  std::map<std::string, const Recipe*> byName;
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
  std::vector<const Recipe*> chosen;
  for (const auto& r : recipes)
    if (options.only.empty() || std::find(options.only.begin(), options.only.end(), r.id) != options.only.end())
      chosen.push_back(&r);

  // Recipes are drawn on several threads; the results are kept in recipe order, so the output
  // does not depend on the machine.
  std::vector<Made> made(chosen.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < chosen.size();) {
      try {
        made[i].pictures = Art::MakePictures(*chosen[i], library);
        for (const auto& p : made[i].pictures) made[i].png.push_back(Art::EncodePng(p.canvas));
      } catch (const std::exception& e) {
        made[i].error = e.what();
      }
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  OutputFolder out(options.out, options.check);
  std::vector<Art::Picture> sheet;
  for (auto& m : made) {
    if (!m.error.empty()) errors.push_back(m.error);
    for (std::size_t k = 0; k < m.pictures.size(); ++k) {
      if (options.list) std::cout << m.pictures[k].path << "\n";
      out.Put(m.pictures[k].path, m.png[k]);
      if (!options.sheet.empty()) sheet.push_back(std::move(m.pictures[k]));
    }
  }
  if (options.check && options.only.empty()) out.FindStrays({".png"});
  if (!options.sheet.empty()) {
    OutputFolder docs(options.sheet.parent_path(), false);
    docs.Put(options.sheet.filename().string(), Art::EncodePng(Art::ContactSheet(sheet, *font)));
    for (const auto& p : docs.problems()) errors.push_back(p);
  }
  for (const auto& p : out.problems()) errors.push_back(p);
  for (const auto& e : errors) std::cerr << "artgen: " << e << "\n";
  if (!errors.empty()) return 1;
  if (!options.list)
    std::cout << "artgen: " << out.made().size() << " picture(s) " << (options.check ? "match" : "up to date") << "\n";
  return 0;
}
