#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Orv::Common {

// Keeps the highlighted row of a scroll view and one neighbour in view while keys or a pad are in
// use; with the mouse or touch the list scrolls freely (and jumps to its top once).
class ScrollToSelected : public Engine::Component {
 public:
  int numItemsShown = 8;
  float itemSizeY = 100.0f;
  Engine::Handle<Engine::GameObject> contentParent;
  bool scrollLockActive = true;
  bool scrollToTopPending = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void OnInputSourcesUpdated();
  void FollowSelection();
  void SetContentY(float y);

  Engine::Handle<Engine::ScrollRect> m_ScrollRect;
  Engine::Handle<Engine::RectTransform> m_RectTransform;
  Engine::Handle<Engine::RectTransform> m_ContentRectTransform;
  Engine::Handle<Engine::RectTransform> m_SelectedRectTransform;
};

}  // namespace Orv::Common
