// soundgen: synthesizes the game's sounds and music from recipe files (see tools/README.md).
#include <iostream>

#include "tools/common/ToolRun.h"
#include "tools/soundgen/Encode.h"
#include "tools/soundgen/SoundRecipes.h"
#include "tools/soundgen/Synth.h"

using namespace Orv::Tools;

namespace {

const char* kUsage =
    "usage: soundgen --out DIR [--check] [--list] [--only ID]... RECIPES...\n"
    "  Synthesizes every recipe of the recipe files (or folders of them) into\n"
    "  DIR/<folder>/<id>.wav (effects) or .ogg (music).\n"
    "  --check   compare with DIR instead of writing; fails on a missing, different or stray file\n"
    "  --list    print each sound's path and length\n"
    "  --only    make only the recipes with this id (repeatable)\n";

// One recipe's result, kept until the output loop runs.
struct Made {
  Sound::Clip clip;
  std::string bytes;
};

}  // namespace

int main(int argc, char** argv) {
  ToolOptions options;
  if (!ParseToolOptions(argc, argv, kUsage, options)) return 2;
  if (!options.sheet.empty()) {
    std::cerr << "soundgen: --sheet is for pictures\n" << kUsage;
    return 2;
  }
  std::vector<std::string> errors;
  // Load errors do not stop the run: they are collected with the synthesis errors and handed to
  // FinishTool at the end.
  const auto recipes = LoadRecipes(options.recipes, errors);
  const std::vector<const Recipe*> chosen = ChooseRecipes(recipes, options.only);
  // Sized up front so that each parallel call writes only its own slot and the vector never
  // reallocates. Index i means the same recipe in `chosen`, `made` and `failed`.
  std::vector<Made> made(chosen.size());
  const auto failed = MakeInParallel(chosen.size(), [&](std::size_t i) {
    made[i].clip = Sound::MakeClip(*chosen[i], {});
    const auto& c = made[i].clip;
    // The number given to the Ogg encoder comes from the path, not from a clock or a counter, so
    // it does not depend on the order of work.
    made[i].bytes = c.path.ends_with(".ogg") ? Sound::EncodeOgg(c.samples, static_cast<unsigned>(HashText(c.path)))
                                             : Sound::EncodeWav(c.samples);
  });

  OutputFolder out(options.out, options.check);
  // Output runs after all synthesis, in recipe order, whatever order the parallel calls finished
  // in.
  for (std::size_t i = 0; i < made.size(); ++i) {
    const Made& m = made[i];
    // A non-empty message marks a failed recipe, whose slot may be half filled and must not be put
    // out.
    if (!failed[i].empty()) {
      errors.push_back(failed[i]);
      continue;
    }
    if (options.list)
      std::cout << m.clip.path << "  " << static_cast<double>(m.clip.samples.size()) / Sound::kRate << " s"
                << (m.clip.loop ? " loop" : "") << "\n";
    out.Put(m.clip.path, m.bytes);
  }
  // With --only, the files of recipes not chosen would look like strays, so the search is skipped.
  if (options.check && options.only.empty()) out.FindStrays({".wav", ".ogg"});
  return FinishTool("soundgen", "sound(s)", options, out, errors);
}
