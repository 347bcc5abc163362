#pragma once
#include "engine/animation/Animator.h"

namespace Orv::Testing {

// A HUD's animator graph for tests: the triggers "Hit" and "Heal" each lead, from any state, to
// the state of their name, which returns to "Idle" at its end; the bools "CurrentTurn" and
// "isShow" are only read back.
inline Engine::AnimatorController HudGraph() {
  using namespace Engine;
  AnimatorController c;
  c.name = "Hud";
  c.parameters = {{"Hit", AnimatorParameterType::Trigger},
                  {"Heal", AnimatorParameterType::Trigger},
                  {"CurrentTurn", AnimatorParameterType::Bool},
                  {"isShow", AnimatorParameterType::Bool}};
  c.states = {{"Idle", 1.0f, true, 1.0f, {}, {}}, {"Hit", 0.25f, false, 1.0f, {}, {}}, {"Heal", 0.25f, false, 1.0f, {}, {}}};
  c.transitions = {{"", "Hit", {{"Hit", ConditionMode::If, 0.0f}}, false, 1.0f},
                   {"", "Heal", {{"Heal", ConditionMode::If, 0.0f}}, false, 1.0f},
                   {"Hit", "Idle", {}, true, 1.0f},
                   {"Heal", "Idle", {}, true, 1.0f}};
  return c;
}

}  // namespace Orv::Testing
