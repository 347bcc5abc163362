#include "app/presentation/CameraFlash.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace Orv::Vellora {

void CameraFlash::Awake() {
  if (!flashImage) flashImage = GetComponent<Engine::Image>();
  SetAlpha(0.0f);
}

void CameraFlash::Update() {
  if (doCameraFlash && !flashing) DoCameraFlash();
  else doCameraFlash = false;
}

void CameraFlash::DoCameraFlash() {
  startTime = Engine::Time::time();
  doCameraFlash = false;
  SetAlpha(1.0f);
  flashing = true;
  // One fade at a time: a flash asked for directly starts over.
  StopCoroutine(m_routine);
  m_routine = StartCoroutine(FlashRoutine());
}

CameraFlash::Fade CameraFlash::FadeAt(float elapsed, float length) {
  // A flash without length is over at once (and divides by nothing).
  if (!(length > 0.0f)) return {0.0f, true};
  float t = elapsed / length;
  const bool done = t > 1.0f;
  if (done) t = 1.0f;
  return {1.0f - t, done};
}

Engine::Routine CameraFlash::FlashRoutine() {
  for (bool done = false; !done;) {
    const Fade fade = FadeAt(Engine::Time::time() - startTime, flashTimelength);
    SetAlpha(fade.alpha);
    done = fade.done;
    co_await Engine::NextFrame();
  }
  flashing = false;
}

void CameraFlash::SetAlpha(float alpha) {
  if (auto* image = flashImage.Get()) image->color.w = alpha;
}

}  // namespace Orv::Vellora
