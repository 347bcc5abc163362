#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Orv::Qor {

// Carries a level past the screen: after a start delay the scroller's object moves left, and the
// background layers (its children) move back right by a share of that, so they lag behind and
// wrap around when they loop. It stands still while the game area holds a scroll stopper, and
// for good once the fail-safe time of scrolling has run out.
class QorAutoScroller : public Engine::Component {
 public:
  float speed = 1.0f;  // units per second
  float delay = 2.0f;  // seconds before scrolling starts
  Engine::Handle<Engine::Transform> bg2;
  Engine::Handle<Engine::Transform> bg3;
  float bg2Delay = 0.25f;
  float bg3Delay = 0.5f;
  bool bg2Loop = false;
  bool bg3Loop = false;
  float bg2Max = 0.0f;
  float bg3Max = 0.0f;
  float failSafeTime = 900.0f;
  bool isStopScrolling = false;
  float tempDelay = 0.0f;
  float tempFailSafe = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace Orv::Qor
