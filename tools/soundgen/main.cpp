// soundgen: synthesizes the game's sounds and music from recipe files (see tools/README.md).
#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>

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

struct Made {
  Sound::Clip clip;
  std::string bytes;
  std::string error;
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
  const auto recipes = LoadRecipes(options.recipes, errors);
  std::vector<const Recipe*> chosen;
  for (const auto& r : recipes)
    if (options.only.empty() || std::find(options.only.begin(), options.only.end(), r.id) != options.only.end())
      chosen.push_back(&r);

  // Made on several threads, kept in recipe order.
  std::vector<Made> made(chosen.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < chosen.size();) {
      try {
        made[i].clip = Sound::MakeClip(*chosen[i], {});
        const auto& c = made[i].clip;
        made[i].bytes = c.path.ends_with(".ogg")
                            ? Sound::EncodeOgg(c.samples, static_cast<unsigned>(HashText(c.path)))
                            : Sound::EncodeWav(c.samples);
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
  for (const auto& m : made) {
    if (!m.error.empty()) {
      errors.push_back(m.error);
      continue;
    }
    if (options.list)
      std::cout << m.clip.path << "  " << static_cast<double>(m.clip.samples.size()) / Sound::kRate << " s"
                << (m.clip.loop ? " loop" : "") << "\n";
    out.Put(m.clip.path, m.bytes);
  }
  if (options.check && options.only.empty()) out.FindStrays({".wav", ".ogg"});
  for (const auto& p : out.problems()) errors.push_back(p);
  for (const auto& e : errors) std::cerr << "soundgen: " << e << "\n";
  if (!errors.empty()) return 1;
  if (!options.list)
    std::cout << "soundgen: " << out.made().size() << " sound(s) " << (options.check ? "match" : "up to date") << "\n";
  return 0;
}
