/*
 * Scrolls a list by writing the local y of its content, taking each row to be itemSizeY high, so
 * row i starts at i * itemSizeY. A change of input source sets scrollLockActive, and LateUpdate
 * acts on it: locked, it follows the selection; unlocked, it goes to the top once and then leaves
 * the list alone.
 */
#include "framework/widgets/ScrollToSelected.h"

#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "framework/input/OrvInput.h"

namespace Orv::Common {

using Engine::ControllerType;
using Engine::GameObject;

void ScrollToSelected::Awake() {
  m_ScrollRect = GetComponent<Engine::ScrollRect>();
  m_RectTransform = GetComponent<Engine::RectTransform>();
  if (m_ScrollRect) {
    m_ContentRectTransform = m_ScrollRect->content;
    m_ScrollRect->scrollSensitivity = itemSizeY;  // one row per wheel step
  }
  scrollLockActive = true;
}

void ScrollToSelected::OnEnable() {
  // Armed on each enable but used up only in an unlocked frame, so while keys are in use the jump
  // waits until the mouse or touch takes over.
  scrollToTopPending = true;
  Engine::InputSystem::Current().inputSourcesUpdated.Add(this, &ScrollToSelected::OnInputSourcesUpdated);
}

void ScrollToSelected::OnDisable() {
  Engine::InputSystem::Current().inputSourcesUpdated.Remove(this, &ScrollToSelected::OnInputSourcesUpdated);
}

void ScrollToSelected::OnInputSourcesUpdated() {
  ControllerType type = OrvInput::GetActiveControllerType();
  scrollLockActive = type != ControllerType::Mouse && type != ControllerType::Custom;
}

void ScrollToSelected::LateUpdate() {
  // The scroll view may have had no content yet in Awake, so it is asked again until it has.
  if (!m_ContentRectTransform && m_ScrollRect) m_ContentRectTransform = m_ScrollRect->content;
  if (scrollLockActive) {
    FollowSelection();
  } else if (scrollToTopPending) {
    SetContentY(0.0f);
    scrollToTopPending = false;
  }
}

void ScrollToSelected::SetContentY(float y) {
  if (m_ContentRectTransform) m_ContentRectTransform->transform().SetLocalPosition({0.0f, y, 0.0f});
}

void ScrollToSelected::FollowSelection() {
  Engine::EventSystem* events = Engine::EventSystem::current();
  GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  if (!selected || !m_ContentRectTransform || !contentParent) return;
  Engine::Transform* parent = selected->transform().parent();
  // Only a direct child of the content will do, since its sibling index is used as the row number.
  if (parent != &m_ContentRectTransform->transform()) return;
  if (!selected->transform().IsChildOf(contentParent->transform())) return;
  m_SelectedRectTransform = selected->GetComponent<Engine::RectTransform>();

  const float s = itemSizeY;
  const int n = numItemsShown;
  const int i = selected->transform().GetSiblingIndex();
  const float fi = static_cast<float>(i);
  // Read afresh each time, because the first step below may already have moved the content.
  auto y = [&] { return m_ContentRectTransform->transform().localPosition().y; };

  if (i == 0) SetContentY(0.0f);
  else if (y() > s * (fi - 1.0f)) SetContentY(s * fi - s);

  const int count = contentParent->transform().childCount();
  if (i == count - 1 && n < count) {
    // The last row has no neighbour below, so it sits on the bottom line: row 19 of 20 with 8
    // shown gives 1900 - 700 = 1200.
    SetContentY(s * fi - s * static_cast<float>(n - 1));
  } else if (y() + s * static_cast<float>(n - 2) < s * fi) {
    // Going down, one row is kept below: row 9 with 8 shown gives 900 - 600 = 300, so rows 3 to 10
    // are in view.
    SetContentY(s * fi - s * static_cast<float>(n - 2));
  }
}

}  // namespace Orv::Common
