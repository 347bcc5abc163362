#pragma once
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/ui/Graphic.h"
#include "framework/text/LocalizedText.h"

namespace Orv::Cutscene {

// One line of a dialogue: who speaks (empty for nobody), what is said (each line break starts a
// new page) and an optional portrait.
struct DialogLine {
  Common::LocalizedText actor;
  Common::LocalizedText message;
  bool showPortrait = false;
  Engine::SpriteId portrait;

  template <class V>
  void Fields(V& v) {
    v("actor", actor);
    v("message", message);
    v("showPortrait", showPortrait);
    v("portrait", portrait);
  }
};

// The lines of one conversation or cutscene, shown one at a time in the dialogue box.
class Dialog : public Engine::Asset {
 public:
  static constexpr const char* LOC_PREFIX = "Dialog";

  std::string dialogId;
  std::vector<DialogLine> dialogLines;

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("dialogId", dialogId);
    v("dialogLines", dialogLines);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Cutscene
