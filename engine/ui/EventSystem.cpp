/*
 * Turns window input and navigation actions into handler calls on interface objects. Window input
 * enters through the static Deliver, which hands it to the current event system; navigation is
 * polled in Update by that same system. Pointer calls first refresh the hover chain, which decides
 * the enter and exit events and later whether a release counts as a click. Objects are kept as
 * handles between events because a handler may destroy them, and selection changes are guarded
 * against nesting.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

namespace Orv::Engine {

namespace {
// A world's enabled event systems in the order they were enabled; the first is current.
struct EnabledEventSystems {
  std::vector<Handle<EventSystem>> list;
};
}  // namespace

EventSystem* EventSystem::current() {
  if (!World::HasCurrent()) return nullptr;
  auto& list = World::Current().System<EnabledEventSystems>().list;
  // Systems destroyed since the last call are dropped first, so the front handle refers to a live
  // one.
  std::erase_if(list, [](const Handle<EventSystem>& h) { return !h; });
  return list.empty() ? nullptr : list.front().Get();
}

void EventSystem::OnEnable() {
  world().System<EnabledEventSystems>().list.push_back(this);
  // Deliver is static and looks up the current system for each event, so it does not matter which
  // system installed it.
  world().System<InputSystem>().SetWindowSink(&EventSystem::Deliver);
}

void EventSystem::Deliver(const WindowInput& input) {
  EventSystem* events = current();
  // OnDisable leaves the sink installed, so input can still arrive when no system is enabled.
  if (!events) return;
  GameObject* target = input.target.Get();
  // The button later indexes the per-button arrays, so out-of-range values are pulled in: -1
  // becomes 0, the left button.
  const auto button = static_cast<PointerButton>(std::clamp(input.button, 0, WindowInput::kButtons - 1));
  switch (input.kind) {
    case WindowInput::Kind::PointerOver:
      events->MovePointer(target);
      break;
    case WindowInput::Kind::PointerDown:
      events->MovePointer(target);
      if (target) events->PointerDown(*target, button);
      break;
    case WindowInput::Kind::PointerUp:
      // The hover moves first because PointerUp compares the click handler with what the pointer
      // is over now.
      events->MovePointer(target);
      events->PointerUp(button);
      break;
    case WindowInput::Kind::Scroll:
      if (target) events->Scroll(*target, input.scroll);
      break;
    case WindowInput::Kind::Text:
    case WindowInput::Kind::Backspace: {
      // Into the field that has the focus, as a keyboard types.
      GameObject* selected = events->currentSelectedGameObject();
      auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
      // Typed text is dropped unless the selected object has an input field that is focused;
      // selection alone is not enough.
      if (!field || !field->isFocused()) break;
      if (input.kind == WindowInput::Kind::Text) field->Type(input.text);
      else field->Backspace();
      break;
    }
  }
}
void EventSystem::OnDisable() { std::erase(world().System<EnabledEventSystems>().list, Handle<EventSystem>(this)); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // A select or deselect handler that calls back into this method is refused, which keeps the two
  // notifications of one change together.
  if (m_selecting) {
    Log::Error("A selection change was asked for while another was being made; ignored");
    return;
  }
  if (object == m_selected.Get()) return;
  m_selecting = true;
  BaseEventData data{this};
  if (GameObject* old = m_selected.Get())
    ExecuteEvents::Execute<IDeselectHandler>(*old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  // During OnDeselect the old object still counts as selected; by the time OnSelect runs, the new
  // one does.
  m_selected = object;
  if (object) ExecuteEvents::Execute<ISelectHandler>(*object, [&](ISelectHandler& h) { h.OnSelect(data); });
  m_selecting = false;
}

void EventSystem::MovePointer(GameObject* object) {
  // The chain runs from the object up to its root. Moving from child A to child B of one panel
  // sends exit to A and enter to B, while the panel, being in both chains, gets neither.
  std::vector<Handle<GameObject>> chain;
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
  PointerEventData data;
  data.eventSystem = this;
  auto contains = [](const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
    return std::find(list.begin(), list.end(), h) != list.end();
  };
  auto old = m_hover;
  // Stored before any handler runs, so pointerOver() already answers with the new object inside
  // exit and enter handlers.
  m_hover = chain;
  for (auto& h : old)
    if (h && !contains(chain, h))
      ExecuteEvents::Execute<IPointerExitHandler>(*h, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
  // Walked backwards so that ancestors are entered before their children; the exits above go from
  // the child outwards.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (*it && !contains(old, *it))
      ExecuteEvents::Execute<IPointerEnterHandler>(**it, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
}

void EventSystem::PointerDown(GameObject& object, PointerButton button) {
  Handle<GameObject> target(&object);
  MovePointer(&object);
  // An enter or exit handler may have destroyed the object, which the handle reveals.
  if (!target) return;
  int b = static_cast<int>(button);
  PointerEventData data;
  data.eventSystem = this;
  data.button = button;
  // A press elsewhere than the selection takes the selection away; a selectable pressed
  // selects itself in its own handler.
  if (button == PointerButton::Left && ExecuteEvents::GetEventHandler<ISelectHandler>(&object) != m_selected.Get())
    SetSelectedGameObject(nullptr);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      target.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // Looked up after the press handlers have run, so the handle is checked again in case they
  // destroyed the target.
  m_clickHandler[b] = target ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.Get()) : nullptr;
  // With no press handler in the hierarchy, the click handler takes its place and receives the
  // pointer-up event.
  m_pressHandler[b] = pressed ? pressed : m_clickHandler[b].Get();
  m_down[b] = true;
}

void EventSystem::PointerUp(PointerButton button) {
  int b = static_cast<int>(button);
  // A release without a recorded press is ignored, as is a second release after one press.
  if (!m_down[b]) return;
  m_down[b] = false;
  PointerEventData data;
  data.eventSystem = this;
  data.button = button;
  // The release goes to the object that took the press, even if the pointer has since moved
  // elsewhere.
  if (GameObject* pressed = m_pressHandler[b].Get())
    ExecuteEvents::Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickTarget = m_clickHandler[b].Get();
  // Handlers are compared, not the raw objects: press a button's icon and release over its text,
  // and both lead to the same button, so it is clicked.
  if (clickTarget && ExecuteEvents::GetEventHandler<IPointerClickHandler>(pointerOver()) == clickTarget)
    ExecuteEvents::Execute<IPointerClickHandler>(*clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  m_pressHandler[b].Reset();
  m_clickHandler[b].Reset();
}

void EventSystem::Click(GameObject& object, PointerButton button) {
  // PointerDown also moves the hover to the object, which is what lets the release that follows
  // count as a click.
  PointerDown(object, button);
  PointerUp(button);
}

void EventSystem::Scroll(GameObject& object, Vector2 delta) {
  PointerEventData data;
  data.eventSystem = this;
  data.scrollDelta = delta;
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(&object, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Submit() {
  BaseEventData data{this};
  if (GameObject* s = m_selected.Get(); s && s->activeInHierarchy())
    ExecuteEvents::ExecuteHierarchy<ISubmitHandler>(s, [&](ISubmitHandler& h) { h.OnSubmit(data); });
}

void EventSystem::Cancel() {
  BaseEventData data{this};
  if (GameObject* s = m_selected.Get(); s && s->activeInHierarchy())
    ExecuteEvents::ExecuteHierarchy<ICancelHandler>(s, [&](ICancelHandler& h) { h.OnCancel(data); });
}

void EventSystem::Move(MoveDirection direction) {
  AxisEventData data;
  data.eventSystem = this;
  data.moveDir = direction;
  if (GameObject* s = m_selected.Get(); s && s->activeInHierarchy())
    ExecuteEvents::ExecuteHierarchy<IMoveHandler>(s, [&](IMoveHandler& h) { h.OnMove(data); });
}

void EventSystem::Update() {
  if (current() != this || !sendNavigationEvents) return;
  ReadNavigation();
}

void EventSystem::ReadNavigation() {
  InputPlayer* p = world().System<InputSystem>().GetPlayer(inputPlayer);
  if (!p) return;
  auto axis = [&](const std::string& name) { return name.empty() ? 0.0f : p->GetAxisRaw(name); };
  float h = axis(horizontalAction), v = axis(verticalAction);
  int dir = -1;
  // The stronger axis wins and a tie goes to the horizontal one, so a full diagonal up and right
  // moves right.
  if (std::abs(h) >= InputSystem::kButtonThreshold && std::abs(h) >= std::abs(v))
    dir = static_cast<int>(h > 0 ? MoveDirection::Right : MoveDirection::Left);
  else if (std::abs(v) >= InputSystem::kButtonThreshold)
    dir = static_cast<int>(v > 0 ? MoveDirection::Up : MoveDirection::Down);
  float now = static_cast<float>(world().UnscaledTime());
  if (dir < 0) {
    // Returning to neutral forgets the direction, so pressing the same way again moves at once
    // instead of waiting for the repeat.
    m_lastMove = -1;
  } else if (dir != m_lastMove) {
    m_lastMove = dir;
    // With the defaults, a direction held from 2.0 s moves at 2.0, then on the first frames at or
    // after 2.5, about 2.6, and so on.
    m_repeatAt = now + repeatDelay;
    Move(static_cast<MoveDirection>(dir));
  } else if (now >= m_repeatAt) {
    // A repeat rate of zero or less would give no usable interval, so the initial delay is used
    // again.
    m_repeatAt = now + (repeatRate > 0.0f ? 1.0f / repeatRate : repeatDelay);
    Move(static_cast<MoveDirection>(dir));
  }
  if (!submitAction.empty() && p->GetButtonDown(submitAction)) Submit();
  if (!cancelAction.empty() && p->GetButtonDown(cancelAction)) Cancel();
}

}  // namespace Orv::Engine
