#pragma once
#include <string>
#include <vector>

#include "tools/common/Recipes.h"

namespace Orv::Tools::Sound {

// A made sound, before encoding.
struct Clip {
  std::string path;  // relative to the output folder: "<folder>/<id>.wav" or ".ogg"
  std::vector<float> samples;
  bool loop = false;
};

// Limits a recipe may ask for.
struct SoundLimits {
  float maxSeconds = 60.0f;
  int maxNotes = 20000;
};

// An "effect" (voices, each a note or a run of notes) or a "music" piece (tempo, bars, chords
// and tracks of patterns). Throws RecipeError naming the field at fault.
Clip MakeClip(const Recipe& recipe, const SoundLimits& limits);

// The sample count of a loop: whole bars at the tempo, rounded to the nearest sample.
std::size_t LoopSamples(float tempo, int bars, int beats);

}  // namespace Orv::Tools::Sound
