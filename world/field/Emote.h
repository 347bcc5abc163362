#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Orv::Rpg {

// The icon over a roaming enemy's head: hidden until an alert, an angry or a question mark
// shows it through its animator.
class Emote : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> image;
  Engine::Handle<Engine::Animator> animator;

  Emote() { DoesNotStep(); }
  void Awake() override;

  void Alert() { Show("Alert"); }
  void Angry() { Show("Angry"); }
  void Question() { Show("Question"); }

 private:
  void Show(const char* trigger);
};

}  // namespace Orv::Rpg
