// Sound recipe files (content/sound/recipes/*.json): the input is one file, every recipe of it
// made short.
#include <cmath>

#include "tests/fuzz/FuzzTarget.h"
#include "tools/soundgen/Encode.h"
#include "tools/soundgen/SoundRecipes.h"
#include "tools/soundgen/Synth.h"

using namespace Orv::Tools;
using Orv::Fuzz::Check;

ORV_FUZZ_TARGET(sound_recipes) {
  std::vector<std::string> errors;
  const auto recipes = ParseRecipes(input, "fuzz.json", errors);
  Sound::SoundLimits limits;
  limits.maxSeconds = 2.0f;
  limits.maxNotes = 300;
  for (const auto& recipe : recipes) {
    try {
      const auto clip = Sound::MakeClip(recipe, limits);
      Check(clip.samples.size() <= static_cast<std::size_t>(limits.maxSeconds * Sound::kRate) + 2, "a sound beyond the length limit");
      for (float s : clip.samples) Check(std::isfinite(s) && std::fabs(s) <= 1.0001f, "a sample beyond full scale");
      Check(Sound::EncodeWav(clip.samples).size() == 44 + clip.samples.size() * 2, "a wave file of the wrong size");
    } catch (const RecipeError&) {
      // Refused with a message: what a bad recipe should get.
    }
  }
}
