#include "framework/behaviours/AutoDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Orv::Common {

void AutoDestroy::Awake() { RegisterMessage("DestroySelf", [this] { DestroySelf(); }); }

void AutoDestroy::OnEnable() {
  if (!isTimer) return;
  if (ignoreTime) StartCoroutine(DestroySelfDelayed());
  else Invoke("DestroySelf", timer);
}

void AutoDestroy::OnDisable() {
  StopAllCoroutines();
  // A pooled effect is disabled and enabled again: a call left pending would cut its next use short.
  CancelInvoke("DestroySelf");
  if (!gameObject().IsDestroying()) DestroySelf();
}

void AutoDestroy::DestroySelf() {
  if (deactivateOnly) gameObject().SetActive(false);
  else Engine::Destroy(&gameObject());
}

Engine::Routine AutoDestroy::DestroySelfDelayed() {
  co_await Engine::WaitForSecondsRealtime(timer);
  DestroySelf();
}

}  // namespace Orv::Common
