#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Orv::Engine {

class EventSystem;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };
enum class MoveDirection { Left, Up, Right, Down };

struct BaseEventData {
  EventSystem* eventSystem = nullptr;
};
struct PointerEventData : BaseEventData {
  PointerButton button = PointerButton::Left;
  Vector2 scrollDelta{0.0f};
};
struct AxisEventData : BaseEventData {
  MoveDirection moveDir = MoveDirection::Up;
};

// Interface events reach components through these small interfaces: a component implements the
// ones it handles, and the event system finds them on the target object with dynamic_cast. Every
// live component of the receiving object that implements one gets the call.
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData&) = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData&) = 0; };
struct ISubmitHandler { virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData&) = 0; };
struct ICancelHandler { virtual ~ICancelHandler() = default; virtual void OnCancel(BaseEventData&) = 0; };
struct IMoveHandler { virtual ~IMoveHandler() = default; virtual void OnMove(AxisEventData&) = 0; };

namespace ExecuteEvents {
// Calls `fn` on every live component of `target` implementing H; true when there was one.
template <class H, class F>
bool Execute(GameObject& target, F&& fn) {
  bool any = false;
  auto& comps = target.Components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i];
    if (!c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) {
      fn(*h);
      any = true;
    }
  }
  return any;
}
template <class H>
bool Handles(const GameObject& target) {
  for (const auto& c : target.Components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
  return false;
}
// The object itself or its nearest ancestor that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* target) {
  for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
    if (Handles<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}
// Executes on the nearest handler up the hierarchy; returns the object that handled it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* target, F&& fn) {
  GameObject* h = GetEventHandler<H>(target);
  if (h) Execute<H>(*h, fn);
  return h;
}
}  // namespace ExecuteEvents

// The interface's event system: the current selection, pointer state and navigation. Backends
// (and tests) deliver pointer events by naming the object under the pointer; each frame the
// event system reads its navigation, submit and cancel actions from the input system.
class EventSystem : public Component {
 public:
  // The first enabled event system of the current world, or nullptr.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
  // Deselects the old object and selects the new one; nothing when it is already selected.
  void SetSelectedGameObject(GameObject* object);
  bool alreadySelecting() const { return m_selecting; }

  // ---- Pointer ----
  // The pointer is now over `object` (nullptr: over nothing): exit and enter events.
  void MovePointer(GameObject* object);
  GameObject* pointerOver() const { return m_hover.empty() ? nullptr : m_hover.front().Get(); }
  void PointerDown(GameObject& object, PointerButton button = PointerButton::Left);
  // Release over the object the pointer is over; a click when that is where the press began.
  void PointerUp(PointerButton button = PointerButton::Left);
  void Click(GameObject& object, PointerButton button = PointerButton::Left);
  void Scroll(GameObject& object, Vector2 delta);

  // ---- Navigation ----
  void Submit();
  void Cancel();
  void Move(MoveDirection direction);

  // Input actions read every frame by name (empty: not read), and the player they are read for.
  std::string horizontalAction;
  std::string verticalAction;
  std::string submitAction;
  std::string cancelAction;
  int inputPlayer = 0;
  bool sendNavigationEvents = true;
  // A held direction moves again after repeatDelay, then every 1/repeatRate seconds (real time).
  float repeatDelay = 0.5f;
  float repeatRate = 10.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The input system's window sink: the pointer and typed text into the current event system.
  static void Deliver(const WindowInput& input);
  void ReadNavigation();
  Handle<GameObject> m_selected;
  bool m_selecting = false;
  std::vector<Handle<GameObject>> m_hover;  // the object under the pointer, then its ancestors
  std::array<Handle<GameObject>, 3> m_pressHandler;
  std::array<Handle<GameObject>, 3> m_clickHandler;
  std::array<bool, 3> m_down{};
  int m_lastMove = -1;
  float m_repeatAt = 0.0f;
};

}  // namespace Orv::Engine
