#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"

namespace Orv::Cutscene {

// The voice of one dialogue line: clip i is spoken on page i. Entries may be missing or empty
// (null in the file); such pages are silent.
struct DialogVoiceEntry {
  std::vector<Engine::AssetRef<Engine::AudioClip>> lines;

  // The clip of a page, or nullptr when that page has none.
  const Engine::AudioClip* ClipOf(int page) const {
    if (page < 0 || static_cast<std::size_t>(page) >= lines.size()) return nullptr;
    return lines[static_cast<std::size_t>(page)].Get();
  }

  template <class V>
  void Fields(V& v) {
    v("lines", lines);
  }
};

// The voice clips of a Dialog: entry i belongs to dialogue line i.
class DialogVoice : public Engine::Asset {
 public:
  static constexpr const char* LOC_PREFIX = "DialogVoice";

  std::string dialogId;
  std::vector<DialogVoiceEntry> dialogVoices;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("dialogId", dialogId);
    v("dialogVoices", dialogVoices);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Cutscene
