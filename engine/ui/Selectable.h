#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Orv::Engine {

class World;

// The colours a selectable's target image is tinted with in each visual state (multiplied with
// the image's own colour).
struct ColorBlock {
  Vector4 normalColor{1.0f};
  Vector4 highlightedColor{0.9f, 0.9f, 0.9f, 1.0f};
  Vector4 pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
  Vector4 selectedColor{0.9f, 0.9f, 0.9f, 1.0f};
  Vector4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
};

// An interface element that can hold the selection: interactable flag, explicit navigation
// neighbours and the visual state a renderer draws. With the colour-tint transition its target
// image shows the state's colour of `colors`; the world's interface pass brings that (and a
// toggle's mark, a slider's fill and handle) up to date every frame before drawing.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  Selectable() { DoesNotStep(); }

  // Explicit: only the neighbours set. Automatic: a neighbour set wins, else the nearest
  // selectable in that direction on screen.
  enum class NavigationMode { None, Explicit, Automatic };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
  enum class Transition { None, ColorTint };

  bool interactable = true;
  Transition transition = Transition::None;
  Handle<Image> targetGraphic;
  ColorBlock colors;
  NavigationMode navigation = NavigationMode::Automatic;
  Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

  // Interactable itself and allowed by its canvas groups.
  bool IsInteractable() const;
  // Makes this object the event system's current selection (nothing when it already is).
  void Select();
  // The select-visual step: shows the element as selected without touching the selection.
  void ShowSelectedState() { m_selectedVisual = true; }
  State state() const;
  // The neighbour that a move in `direction` reaches, when it is active and interactable.
  Selectable* FindSelectable(MoveDirection direction) const;
  // The live, interactable selectable whose rectangle's centre lies most nearly in `direction`
  // from this one's (nearer wins; the distance to the side counts double), or nullptr.
  Selectable* FindSelectableByPosition(MoveDirection direction) const;
  // The centre of the element's rectangle in world space (its position without a rectangle).
  Vector3 Centre() const;

  void OnPointerEnter(PointerEventData&) override { m_hovered = true; }
  void OnPointerExit(PointerEventData&) override { m_hovered = false; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect(BaseEventData&) override { m_selectedVisual = true; }
  void OnDeselect(BaseEventData&) override { m_selectedVisual = false; }
  void OnMove(AxisEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

  // Brings the look up to the state: the target image's tint (and what subclasses show).
  virtual void UpdateVisuals();

 private:
  bool m_hovered = false;
  bool m_pressed = false;
  bool m_selectedVisual = false;
};

// A push button: a click with the primary pointer button or a submit raises onClick.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<Button> onClick;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData&) override;
};

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
 public:
  ToggleGroup() { DoesNotStep(); }
  bool allowSwitchOff = false;
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  void NotifyToggleOn(Toggle& t, bool notify);
  std::vector<Handle<Toggle>> m_toggles;
};

// An on/off box: a click or a submit flips it, onValueChanged tells the new value. Its mark
// (`graphic`) is enabled exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<Toggle, bool> onValueChanged;
  Handle<Image> graphic;
  bool isOn() const { return m_isOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* group() const { return m_group.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData&) override;
  void OnDestroy() override;
  void UpdateVisuals() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void Flip();
  bool m_isOn = false;
  Handle<ToggleGroup> m_group;
};

// A value between two bounds; moving sideways while selected steps it. Its fill rectangle spans
// its parent from the start to the value's place, and its handle stands at that place (anchors
// set along `direction`, anchored positions kept).
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Event<Slider, float> onValueChanged;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  float minValue() const { return m_min; }
  float maxValue() const { return m_max; }
  float value() const { return m_value; }
  // Clamps (and rounds for whole numbers); raises onValueChanged when the value changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // Changing the bounds keeps the value inside them (raising the change when it moves).
  void SetRange(float min, float max);
  float normalizedValue() const;
  void OnMove(AxisEventData& e) override;
  void UpdateVisuals() override;

 private:
  void Set(float v, bool notify);
  float m_min = 0.0f, m_max = 1.0f, m_value = 0.0f;
};

// A single-line text input. Line breaks in set or typed text are dropped.
class InputField : public Selectable, public ISubmitHandler {
 public:
  Event<InputField, const std::string&> onValueChanged;
  Event<InputField, const std::string&> onEndEdit;
  int characterLimit = 0;  // 0: no limit (counted in characters)

  const std::string& text() const { return m_text; }
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
  bool isFocused() const { return m_focused; }
  // Typing while focused: characters appended, the last character removed.
  void Type(const std::string& characters);
  void Backspace();

  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnSubmit(BaseEventData&) override;

 private:
  void Set(const std::string& text, bool notify);
  std::string m_text;
  bool m_focused = false;
};

// A scrolling area: the content moves under the viewport; the wheel moves it by
// scrollSensitivity units per step.
class ScrollRect : public Component, public IScrollHandler {
 public:
  ScrollRect() { DoesNotStep(); }
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 1.0f;
  void OnScroll(PointerEventData& e) override;
};

// The interface pass of a world that brings every live selectable's look up to its state: after
// LateUpdate and the layout pass (AfterLate, order -40), before the cameras and drawing.
class SelectableVisuals {
 public:
  explicit SelectableVisuals(World& world);
  void Refresh();

 private:
  friend class Selectable;
  std::vector<Handle<Selectable>> m_members;
};

}  // namespace Orv::Engine
