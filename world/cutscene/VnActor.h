#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace Orv::Cutscene {

// How a character picture of a picture story enters its frame.
enum class VnActorMoveType : int32_t {
  In = 0,
  Out = 1,
  SendBack = 2,
  StartActing = 3,
  KeepBack = 4,
  KeepActing = 5,
  OutBack = 6,
};

// The animator trigger of a move: "In", "Out", "BG", "FG", "fBG", "fIn", "OutBack"; empty for a
// value outside the list.
const char* TriggerOf(VnActorMoveType moveType);

// A character picture inside a picture-story frame: each time it is switched on it plays its
// move. Put it after its animator on the object, so the animator is live when the move fires.
class VnActor : public Engine::Component {
 public:
  Engine::Handle<Engine::Animator> animator;
  VnActorMoveType moveType = VnActorMoveType::In;

  VnActor() { DoesNotStep(); }
  void OnEnable() override;
};

// The screen of a picture story; it does nothing of its own.
class VnCutsceneUI : public Engine::Component {
 public:
  VnCutsceneUI() { DoesNotStep(); }
};

enum class VnActorDbCharLoc : int32_t { left = 0, right = 1 };

// One character of the cast list.
struct VnActorDbChar {
  std::string name;
  Engine::SpriteId portrait;
  VnActorDbCharLoc loc = VnActorDbCharLoc::left;
  std::vector<Engine::AssetRef<Engine::AudioClip>> dialogVoices;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("portrait", portrait);
    v("loc", loc);
    v("dialogVoices", dialogVoices);
  }
};

// The cast of the picture stories, data for authoring: {"type": "VnActorDb", ...}.
class VnActorDb : public Engine::Asset {
 public:
  std::string vnActorTemplate;  // the template of an actor picture
  std::vector<VnActorDbChar> actors;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("vnActorTemplate", vnActorTemplate);
    v("actors", actors);
  }
  ORV_ASSET_FIELDS()
};

}  // namespace Orv::Cutscene
