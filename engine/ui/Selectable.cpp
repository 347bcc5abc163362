/*
 * Implements the interactive interface elements: selection and navigation, buttons, toggles and
 * their groups, sliders, text input and scrolling. Event handlers change flags and values, and the
 * look follows later, when SelectableVisuals::Refresh() calls UpdateVisuals() on the enabled
 * members of its list. Selectables enter and leave that list in OnEnable() and OnDisable(). Value
 * controls route changes through a private Set(), which drops a change that leaves the value as it
 * was and raises the event only when asked to notify.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"


namespace Orv::Engine {

// ---------------------------------------------------------------- selectable

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// A request made while the event system reports that it is already selecting is dropped, not
// queued.
void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(&gameObject());
}

// The order of the tests is the priority: a pressed element that is also selected shows Pressed,
// and one that is not interactable shows Disabled whatever its other flags say.
Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  if (m_pressed) return State::Pressed;
  if (m_selectedVisual) return State::Selected;
  if (m_hovered) return State::Highlighted;
  return State::Normal;
}

// Follows the explicit links first. The search by position runs only in Automatic mode and only
// when this element has no neighbour of its own set that way; a link that leads to nothing
// selectable gives nullptr instead.
Selectable* Selectable::FindSelectable(MoveDirection direction) const {
  if (navigation == NavigationMode::None) return nullptr;
  auto neighbour = [direction](const Selectable& from) -> const Handle<Selectable>& {
    switch (direction) {
      case MoveDirection::Up: return from.selectOnUp;
      case MoveDirection::Down: return from.selectOnDown;
      case MoveDirection::Left: return from.selectOnLeft;
      case MoveDirection::Right: return from.selectOnRight;
    }
    return from.selectOnUp;
  };
  const Selectable* at = this;
  // A neighbour that cannot be selected passes the move on to its own neighbour that way (a
  // disabled row in a linked list); the walk ends after a bounded number of steps.
  for (int step = 0; step < 256; ++step) {
    Selectable* next = neighbour(*at).Get();
    if (!next) break;
    if (next->isActiveAndEnabled() && next->IsInteractable()) return next;
    if (next == this) return nullptr;
    at = next;
  }
  return navigation == NavigationMode::Automatic && !neighbour(*this).Get() ? FindSelectableByPosition(direction)
                                                                            : nullptr;
}

// The rectangle is relative to the pivot, so its middle is offset from the object's position: a
// width of 100 with the pivot at 0 and a scale of 2 moves the centre 100 to the right.
Vector3 Selectable::Centre() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return transform().position();
  Rect r = rt->rect();
  Vector3 scale = transform().lossyScale();
  return transform().position() + Vector3((r.x + r.width * 0.5f) * scale.x, (r.y + r.height * 0.5f) * scale.y, 0.0f);
}

Selectable* Selectable::FindSelectableByPosition(MoveDirection direction) const {
  Vector3 dir = direction == MoveDirection::Up     ? Vector3(0, 1, 0)
                : direction == MoveDirection::Down ? Vector3(0, -1, 0)
                : direction == MoveDirection::Left ? Vector3(-1, 0, 0)
                                                   : Vector3(1, 0, 0);
  const Vector3 from = Centre();
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* s : world().FindObjectsOfType<Selectable>()) {
    if (s == this || s->navigation == NavigationMode::None || !s->IsInteractable()) continue;
    Vector3 to = s->Centre() - from;
    to.z = 0.0f;
    float along = glm::dot(dir, to);
    // Leaves out what lies behind or exactly beside, which also keeps the divisor below above
    // zero.
    if (along <= 0.0f) continue;
    // Nearer wins, and what lies off to the side counts double, so a move keeps to its row.
    float across = glm::length(to - dir * along);
    // An element 10 straight ahead scores 10 / 100 = 0.1, while one 5 ahead and 5 to the side
    // scores 5 / (25 + 100) = 0.04, so the farther one in line wins. On equal scores the first one
    // found stays.
    float score = along / (along * along + 4.0f * across * across);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // With navigation set to None a press still shows, but it does not take the selection.
  if (IsInteractable() && navigation != NavigationMode::None) Select();
  m_pressed = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button == PointerButton::Left) m_pressed = false;
}

void Selectable::OnMove(AxisEventData& e) {
  if (Selectable* next = FindSelectable(e.moveDir)) next->Select();
}

// The search keeps an element from being listed twice.
void Selectable::OnEnable() {
  auto& list = world().System<SelectableVisuals>().m_members;
  if (std::find(list.begin(), list.end(), Handle<Selectable>(this)) == list.end()) list.emplace_back(this);
}

// Clears hover and press so that neither carries over to the next time the element is enabled. The
// selected look is left to OnDeselect().
void Selectable::OnDisable() {
  m_hovered = m_pressed = false;
  std::erase_if(world().System<SelectableVisuals>().m_members,
                [this](const Handle<Selectable>& h) { return !h || h == this; });
}

void Selectable::UpdateVisuals() {
  Image* image = targetGraphic.Get();
  if (!image || transition != Transition::ColorTint) return;
  switch (state()) {
    case State::Normal: image->tint = colors.normalColor; break;
    case State::Highlighted: image->tint = colors.highlightedColor; break;
    case State::Pressed: image->tint = colors.pressedColor; break;
    case State::Selected: image->tint = colors.selectedColor; break;
    case State::Disabled: image->tint = colors.disabledColor; break;
  }
}

SelectableVisuals::SelectableVisuals(World& world) {
  // The hook captures this object's address, so the object must stay in place for as long as the
  // world can run the hook.
  world.AddPhaseHook(FramePhase::AfterLate, [this] { Refresh(); }, -40);
}

// Drops dead handles, then loops over the list itself. UpdateVisuals() must therefore not enable
// or disable a selectable, as that would edit the vector during the loop.
void SelectableVisuals::Refresh() {
  std::erase_if(m_members, [](const Handle<Selectable>& h) { return !h; });
  for (auto& h : m_members)
    if (Selectable* s = h.Get(); s && s->isActiveAndEnabled()) s->UpdateVisuals();
}

// ---------------------------------------------------------------- button

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit(BaseEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

// ---------------------------------------------------------------- toggles

void ToggleGroup::Register(Toggle& t) {
  if (std::find(m_toggles.begin(), m_toggles.end(), Handle<Toggle>(&t)) == m_toggles.end()) m_toggles.emplace_back(&t);
}
void ToggleGroup::Unregister(Toggle& t) { std::erase(m_toggles, Handle<Toggle>(&t)); }

// Expects the toggle in `on` to be on already. Two toggles then count as on, so the rule in
// Toggle::Set() that keeps the last one on does not stop the other from going off.
void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  // Works on a copy, because a value-changed handler may add or remove toggles of this group.
  auto list = m_toggles;
  for (auto& h : list)
    if (Toggle* t = h.Get(); t && t != &on && t->isOn()) t->Set(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Handle<Toggle>& h) { return h && h->isOn(); });
}

// Active here means on; whether the toggle is enabled is not tested.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& h : m_toggles)
    if (h && h->isOn()) out.push_back(h.Get());
  return out;
}

// Lifts the keep-one rule for the duration, since Toggle::Set() would otherwise refuse to turn off
// the last toggle, then restores the setting.
void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  auto list = m_toggles;
  for (auto& h : list)
    if (h) h->Set(false, notify);
  allowSwitchOff = keep;
}

// Leaves the old group before joining the new one. A toggle that arrives switched on turns the
// others off, with notification; one that arrives off changes nothing.
void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = m_group.Get()) old->Unregister(*this);
  m_group = group;
  if (group) {
    group->Register(*this);
    if (m_isOn) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::Set(bool value, bool notify) {
  if (value == m_isOn) return;
  ToggleGroup* g = m_group.Get();
  // The last toggle on in a group that must keep one stays on.
  if (!value && g && !g->allowSwitchOff && g->ActiveToggles().size() == 1) return;
  // Must be stored before the group is told. With A on and B being set, both count as on, A may go
  // off, and A's event is raised before B's.
  m_isOn = value;
  if (value && g) g->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::Flip() {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left) Flip();
}
void Toggle::OnSubmit(BaseEventData&) { Flip(); }

// Membership ends here and not in OnDisable(), so a disabled toggle stays in its group.
void Toggle::OnDestroy() {
  if (ToggleGroup* g = m_group.Get()) g->Unregister(*this);
}

void Toggle::UpdateVisuals() {
  Selectable::UpdateVisuals();
  if (Image* mark = graphic.Get(); mark && mark->enabled() != m_isOn) mark->SetEnabled(m_isOn);
}

// ---------------------------------------------------------------- slider

void Slider::Set(float v, bool notify) {
  // NaN compares unequal to everything, so it would otherwise pass the change test below.
  if (std::isnan(v)) return;
  v = Math::Clamp(v, m_min, m_max);
  if (wholeNumbers) v = std::round(v);
  if (v == m_value) return;
  m_value = v;
  if (notify) onValueChanged.Invoke(m_value);
}

// A maximum below the minimum is raised to it, so (3, 1) gives the range 3 to 3, for which
// normalizedValue() returns 0 rather than dividing by zero. A value of 8 put into the range 0 to 5
// becomes 5 and raises the event.
void Slider::SetRange(float min, float max) {
  m_min = min;
  m_max = std::max(min, max);
  Set(m_value, true);
}

float Slider::normalizedValue() const { return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f; }

void Slider::UpdateVisuals() {
  Selectable::UpdateVisuals();
  const float v = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  // Sets the anchors along the slider's axis and stretches them over the full parent on the other.
  // The anchored position is read before and written back after, because it is derived from the
  // anchors.
  auto anchor = [&](RectTransform& rt, float from, float to) {
    Vector2 min = rt.anchorMin, max = rt.anchorMax;
    min[axis] = from;
    max[axis] = to;
    min[1 - axis] = 0.0f;
    max[1 - axis] = 1.0f;
    if (min == rt.anchorMin && max == rt.anchorMax) return;
    const Vector2 at = rt.anchoredPosition();
    rt.anchorMin = min;
    rt.anchorMax = max;
    rt.SetAnchoredPosition(at);
  };
  // At v = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
  if (RectTransform* fill = fillRect.Get()) reverse ? anchor(*fill, 1.0f - v, 1.0f) : anchor(*fill, 0.0f, v);
  if (RectTransform* handle = handleRect.Get()) {
    const float at = reverse ? 1.0f - v : v;
    // Equal anchors add nothing to the size, so along this axis the handle keeps the length in its
    // sizeDelta.
    anchor(*handle, at, at);
  }
}

// Left and right change the value by 1 for whole numbers or by a tenth of the range. Up, down and
// any move on a disabled slider navigate as on a plain selectable.
void Slider::OnMove(AxisEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable() ||
      (e.moveDir != MoveDirection::Left && e.moveDir != MoveDirection::Right))
    return Selectable::OnMove(e);
  float step = wholeNumbers ? 1.0f : (m_max - m_min) * 0.1f;
  SetValue(m_value + (e.moveDir == MoveDirection::Right ? step : -step));
}

// ---------------------------------------------------------------- input field

void InputField::Set(const std::string& text, bool notify) {
  std::string clean;
  for (char c : text)
    if (c != '\n' && c != '\r') clean += c;
  if (characterLimit > 0) {
    // Cut at a character boundary, never inside a multi-byte character.
    std::size_t i = 0;
    // Each round passes one whole UTF-8 character: with a limit of 2, "aéb" is cut after 3 bytes,
    // leaving "aé".
    for (int n = 0; i < clean.size() && n < characterLimit; ++n) {
      ++i;
      while (i < clean.size() && (static_cast<unsigned char>(clean[i]) & 0xC0) == 0x80) ++i;
    }
    clean.resize(i);
  }
  // Compared after cleaning and cutting, so typing past the limit raises no event.
  if (clean == m_text) return;
  m_text = std::move(clean);
  if (notify) onValueChanged.Invoke(m_text);
}

void InputField::Type(const std::string& characters) {
  if (m_focused && IsInteractable()) SetText(m_text + characters);
}

void InputField::Backspace() {
  if (!m_focused || !IsInteractable() || m_text.empty()) return;
  // Steps back over continuation bytes to the start of the last character: in "aé" the index goes
  // from 2 to 1, which leaves "a".
  std::size_t i = m_text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(m_text[i]) & 0xC0) == 0x80) --i;
  SetText(m_text.substr(0, i));
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  m_focused = IsInteractable();
}

void InputField::OnDeselect(BaseEventData& e) {
  Selectable::OnDeselect(e);
  // A submit has already ended the edit and cleared the focus, so onEndEdit is not raised again
  // here.
  if (!m_focused) return;
  m_focused = false;
  onEndEdit.Invoke(m_text);
}

// Alternates between ending the edit and starting it again while the field stays selected. Focus
// is cleared before the event, so a handler sees the field as no longer focused.
void InputField::OnSubmit(BaseEventData&) {
  if (m_focused) {
    m_focused = false;
    onEndEdit.Invoke(m_text);
  } else {
    m_focused = IsInteractable();
  }
}

// ---------------------------------------------------------------- scroll view

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector3 p = c->transform().localPosition();
  if (vertical) p.y -= e.scrollDelta.y * scrollSensitivity;
  if (horizontal) p.x -= e.scrollDelta.x * scrollSensitivity;
  // Keep the content inside the viewport's travel.
  if (RectTransform* v = viewport.Get()) {
    // Content 500 high in a viewport of 200 can travel from 0 to 300; content that fits gets a
    // range of 0 and is held there. Both axes are clamped, even one that does not scroll, and
    // without a viewport there is no limit.
    float maxY = std::max(0.0f, c->rect().height - v->rect().height);
    float maxX = std::max(0.0f, c->rect().width - v->rect().width);
    p.y = Math::Clamp(p.y, 0.0f, maxY);
    p.x = Math::Clamp(p.x, -maxX, 0.0f);
  }
  c->transform().SetLocalPosition(p);
}

}  // namespace Orv::Engine
