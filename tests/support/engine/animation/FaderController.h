#pragma once
#include "engine/animation/Animator.h"

namespace Orv::Testing {

// The screen fader's animator: "Normal" and "Dark" with the two fade triggers between them.
inline Engine::AnimatorController FaderController() {
  using namespace Engine;
  AnimatorController c;
  c.name = "Fader";
  c.parameters = {{"FadeIn", AnimatorParameterType::Trigger}, {"FadeOut", AnimatorParameterType::Trigger}};
  c.states = {{"Normal", 0.5f, true, 1.0f, {}, {}}, {"Dark", 0.5f, true, 1.0f, {}, {}}};
  c.transitions = {{"Normal", "Dark", {{"FadeOut", ConditionMode::If, 0.0f}}, false, 1.0f},
                   {"Dark", "Normal", {{"FadeIn", ConditionMode::If, 0.0f}}, false, 1.0f}};
  return c;
}

}  // namespace Orv::Testing
