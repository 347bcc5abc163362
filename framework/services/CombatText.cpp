/*
 * Shows a number or a word as floating text. SetDamage and SetMessage both fill the labels first
 * and then fire the animator trigger that picks the animation. SetParent places the text at a
 * random offset around the position saved in Awake.
 */
#include "framework/services/CombatText.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "framework/core/Tools.h"

namespace Orv::Common {

void CombatText::Awake() {
  animator = GetComponent<Engine::Animator>();
  m_home = transform().localPosition();
}

void CombatText::SetParent(Engine::Transform* parent) {
  transform().SetParent(parent, false);
  // From the template's place, not the last use's: a reused text must not drift further away
  // with every hit.
  Engine::Vector3 p = m_home;
  // With a distance of 20 and a home x of 100, the text lands between 80 and 120.
  p.x += Tools::Random(-distance, distance);
  p.y += Tools::Random(-distance, distance);
  p.z = 0.0f;
  transform().SetLocalPosition(p);
}

void CombatText::SetDamage(int damage, bool isCrit, CombatTextMode mode) {
  // The sign is dropped, so -35 reads "35". Widening comes first because the absolute value of the
  // lowest int does not fit in an int.
  SetText(std::to_string(std::llabs(static_cast<long long>(damage))), mode);
  Trigger(isCrit ? "Crit" : "Normal");
}

void CombatText::SetMessage(const std::string& message, CombatTextMode mode) {
  SetText(message, mode);
  Trigger("Status");
}

void CombatText::SetText(const std::string& text, CombatTextMode mode) {
  // Stays null for the two status modes, and the labels then keep the colour they already have.
  const Engine::Vector4* colour = nullptr;
  switch (mode) {
    case CombatTextMode::None: colour = &None; break;
    case CombatTextMode::HPMinus: colour = &HPLoss; break;
    case CombatTextMode::HPPlus: colour = &HPGain; break;
    case CombatTextMode::MPMinus: colour = &MPLoss; break;
    case CombatTextMode::MpPlus: colour = &MPGain; break;
    case CombatTextMode::Blocked: colour = &Blocked; break;
    case CombatTextMode::Weakness: colour = &Weakness; break;
    case CombatTextMode::Fatal: colour = &Fatal; break;
    case CombatTextMode::StatusBuff:
    case CombatTextMode::StatusNerf: break;
  }
  // All three labels get the same text, whichever trigger follows; unset ones are skipped.
  for (auto* handle : {&normalText, &critText, &wordText}) {
    Engine::Label* label = handle->Get();
    if (!label) continue;
    label->text = text;
    if (colour) label->color = *colour;
  }
}

void CombatText::Trigger(const char* name) {
  if (auto* anim = animator.Get()) anim->SetTrigger(name);
}

}  // namespace Orv::Common
