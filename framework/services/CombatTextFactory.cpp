/*
 * Projects a unit's world position to the screen and shows a pooled text there. Both
 * CreateCombatText overloads run the same steps: Take finds or makes the object and parents it,
 * SetDamage or SetMessage fills it, and Anchor pins it to the projected point. Anchor has to
 * follow Take, because it reads the local position that SetParent left.
 */
#include "framework/services/CombatTextFactory.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace Orv::Common {

using Engine::Log;

CombatText* CombatTextFactory::Take(Engine::Transform* hitpoint, Engine::Vector2& viewport) {
  if (!hitpoint) {
    Log::Error("CombatTextFactory: a text was asked for without a hit point");
    return nullptr;
  }
  auto* cam = Engine::Camera::main();
  if (!cam) {
    Log::Error("CombatTextFactory: there is no main camera to place texts with");
    return nullptr;
  }
  Engine::Vector3 p = cam->WorldToViewportPoint(hitpoint->position());
  viewport = {p.x, p.y};

  Engine::GameObject* go = combatTextPooler.GetPooledObject();
  if (!go) {
    go = Engine::GameObject::Instantiate(combatTextTemplate);
    if (!go) return nullptr;
    // Just a new object is added; one from GetPooledObject is in the list already.
    combatTextPooler.Add(*go);
  }
  auto* text = go->GetComponent<CombatText>();
  if (!text) {
    Log::Error("CombatTextFactory: template '" + combatTextTemplate + "' has no CombatText");
    // Deactivating hands the object back, since the pool treats an inactive object as free.
    go->SetActive(false);
    return nullptr;
  }
  text->SetParent(&transform());
  return text;
}

void CombatTextFactory::Anchor(CombatText& text, Engine::Vector2 viewport) {
  // Anchored at the hit point; the random offset from SetParent stays as the anchored position.
  if (auto* rect = text.GetComponent<Engine::RectTransform>()) {
    // Read before the anchors change, so the offset written back is the one from SetParent. With
    // viewport (0.5, 0.75) and offset (10, -20), both anchors become (0.5, 0.75) and the anchored
    // position (10, -20).
    Engine::Vector3 local = text.transform().localPosition();
    rect->anchorMin = viewport;
    rect->anchorMax = viewport;
    rect->SetAnchoredPosition({local.x, local.y});
  }
}

CombatText* CombatTextFactory::CreateCombatText(int val, bool isCrit, Engine::Transform* hitpoint,
                                                CombatTextMode mode) {
  Engine::Vector2 viewport;
  CombatText* text = Take(hitpoint, viewport);
  if (!text) return nullptr;
  text->SetDamage(val, isCrit, mode);
  Anchor(*text, viewport);
  return text;
}

CombatText* CombatTextFactory::CreateCombatText(const std::string& txt, CombatTextMode mode,
                                                Engine::Transform* hitpoint) {
  Engine::Vector2 viewport;
  CombatText* text = Take(hitpoint, viewport);
  if (!text) return nullptr;
  text->SetMessage(txt, mode);
  Anchor(*text, viewport);
  return text;
}

}  // namespace Orv::Common
