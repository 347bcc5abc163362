/*
 * Scrolls a level by moving its own transform left and pushing two background layers part of the
 * way back. Update first runs down the start delay, then the fail-safe timer, and moves things
 * only if neither the game area nor isStopScrolling forbids it.
 */
#include "minigames/shooter/QorAutoScroller.h"

#include "engine/core/World.h"
#include "minigames/shooter/QorGameArea.h"

namespace Orv::Qor {

using Engine::Vector3;

namespace {
void Layer(Engine::Transform* layer, float shift, bool loop, float max) {
  if (!layer) return;
  layer->Translate({shift, 0.0f, 0.0f});
  // With max 20, a looping layer at x -20.1 jumps to x 0 and keeps its y.
  if (loop && layer->position().x < -max) layer->SetPosition({0.0f, layer->position().y, 0.0f});
}
}  // namespace

void QorAutoScroller::Start() {
  tempDelay = delay;
  tempFailSafe = failSafeTime;
}

void QorAutoScroller::Update() {
  float dt = Engine::Time::deltaTime();
  if (tempDelay > 0.0f) {
    tempDelay -= dt;
    return;
  }
  // This also runs down while the game area holds the scroll, but not during the start delay.
  if (tempFailSafe > 0.0f) tempFailSafe -= dt;
  if (tempFailSafe <= 0.0f) isStopScrolling = true;
  QorGameArea* area = QorGameArea::Instance();
  if ((area && !area->isScrolling) || isStopScrolling) return;
  transform().Translate({-speed * dt, 0.0f, 0.0f});
  Layer(bg2.Get(), speed * bg2Delay * dt, bg2Loop, bg2Max);
  Layer(bg3.Get(), speed * bg3Delay * dt, bg3Loop, bg3Max);
}

}  // namespace Orv::Qor
