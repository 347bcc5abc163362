#pragma once
#include <string>

#include "engine/core/Transform.h"
#include "framework/services/CombatText.h"
#include "framework/services/ObjectPooler.h"
#include "framework/core/Singleton.h"

namespace Orv::Common {

// Shows damage, healing and battle words over units, on its own screen-space transform, with
// texts taken from a pool.
class CombatTextFactory : public Singleton<CombatTextFactory> {
 public:
  std::string combatTextTemplate;  // the template with a CombatText
  ObjectPooler combatTextPooler;

  CombatTextFactory() { DoesNotStep(); }

  // A number (its absolute value) in the mode's colour, "Crit" or "Normal" animation.
  CombatText* CreateCombatText(int val, bool isCrit, Engine::Transform* hitpoint, CombatTextMode mode);
  // A word with the "Status" animation.
  CombatText* CreateCombatText(const std::string& txt, CombatTextMode mode, Engine::Transform* hitpoint);

 private:
  // A free text placed at the hit point's screen position; nullptr, with an error, when there
  // is no hit point, main camera or usable template.
  CombatText* Take(Engine::Transform* hitpoint, Engine::Vector2& viewport);
  static void Anchor(CombatText& text, Engine::Vector2 viewport);
};

}  // namespace Orv::Common
