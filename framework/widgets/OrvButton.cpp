/*
 * Draws a command on a button and runs it from a click, a shortcut press or a held pointer.
 * SetupButton stores the command, fills in the labels and connects the click and the glyph
 * refresh; Update then watches the shortcut and the hold timer each frame. IsHold() decides which
 * path counts: in hold mode the click listener does nothing and Update runs the command, otherwise
 * the click does. Both paths end in ExecuteCommand. The sounds and the hold-mode switch live in
 * one state object per world, shared by the buttons in it.
 */
#include "framework/widgets/OrvButton.h"

#include "engine/input/Input.h"
#include "engine/core/World.h"
#include "framework/services/AudioManager.h"
#include "framework/input/ControllerGlyphs.h"
#include "framework/text/LocStrings.h"
#include "framework/input/OrvInput.h"

namespace Orv::Common {

using namespace Engine;

namespace {
// The button settings of one world.
struct ButtonState {
  // Without an audio manager the default sounds do nothing, so a button works in a world that has
  // none.
  ButtonSounds sounds{[] {
                        if (auto* a = AudioManager::Instance()) a->PlayButtonClick();
                      },
                      [] {
                        if (auto* a = AudioManager::Instance()) a->PlayButtonMove();
                      }};
  bool globalHold = true;
};
}  // namespace

// Hands out a reference into the world's state, so a function assigned to it replaces the sound
// for that whole world.
ButtonSounds& ButtonSounds::Current() { return World::Current().System<ButtonState>().sounds; }
bool& OrvButton::GLOBAL_HOLD() { return World::Current().System<ButtonState>().globalHold; }
void ButtonSounds::Click() {
  if (auto& f = Current().click) f();
}
void ButtonSounds::Move() {
  if (auto& f = Current().move) f();
}

namespace {
template <class T>
void SetShown(const Handle<T>& part, bool shown) {
  if (T* p = part.Get()) p->gameObject().SetActive(shown);
}
}  // namespace

// Looks for the component once and remembers that it looked, so a button without a group does not
// search again on each call. A group given through SetCanvasGroup beforehand is kept.
CanvasGroup* OrvButton::canvasGroup() {
  if (!m_canvasGroupLooked) {
    m_canvasGroupLooked = true;
    if (!m_canvasGroup) m_canvasGroup = GetComponent<CanvasGroup>();
  }
  return m_canvasGroup.Get();
}

Button* OrvButton::button() {
  if (!m_Button) m_Button = GetComponent<Button>();
  return m_Button.Get();
}

void OrvButton::SetupButton(std::shared_ptr<ICommand> cmd) {
  if (!cmd) return SetupButton(nullptr, std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt, false);
  // Read into locals first: the arguments of one call have no fixed order, so moving cmd beside
  // cmd->name() could read from a pointer already emptied.
  auto name = cmd->name();
  auto icon = cmd->icon();
  auto shortcut = cmd->shortcut();
  bool off = cmd->disabled();
  SetupButton(std::move(cmd), std::move(name), std::move(icon), std::nullopt, std::nullopt, std::move(shortcut), off);
}

void OrvButton::SetupButton(std::shared_ptr<ICommand> cmd, OptionalText message, SpriteId icon, OptionalText,
                            OptionalText, OptionalText shortcut, bool isDisabled) {
  command = std::move(cmd);
  if (Image* img = iconImage.Get()) {
    img->gameObject().SetActive(!icon.empty());
    if (!icon.empty()) img->sprite = icon;
  }
  RefreshInfo();
  // With no message the label keeps the text it has.
  if (message && mainText) mainText->text = *message;
  shortcutKey = shortcut.value_or("");
  RefreshShortcut();
  disabled = isDisabled;
  if (CanvasGroup* g = canvasGroup()) g->alpha = disabled ? 0.25f : 1.0f;
  if (Label* t = holdText.Get()) {
    t->text = LocStrings::HoldAC().Value();
    t->gameObject().SetActive(false);
  }
  SetShown(holdImage, false);
  if (Button* b = button()) {
    // The old listener goes first, or a re-bound button would run its command twice per click. A
    // missing, disabled or non-executing command gets no new one.
    m_click.Disconnect();
    if (command && !disabled && !command->disableButtonExecute())
      m_click = b->onClick.Add([this] {
        // Asked at click time, not when binding, so a change of input device or hold option counts
        // from the next click.
        if (!IsHold()) ExecuteCommand();
      });
  }
}

void OrvButton::StopListening() {
  if (!isInputListening) return;
  isInputListening = false;
  m_sourcesUpdated.Disconnect();
}

void OrvButton::RefreshShortcut() {
  // Dropped before the early returns, so a button that lost its shortcut or its image does not go
  // on listening.
  StopListening();
  Image* img = shortcutImage.Get();
  if (!img) return;
  if (shortcutKey.empty()) {
    img->gameObject().SetActive(false);
    return;
  }
  isInputListening = true;
  m_sourcesUpdated = InputSystem::Current().inputSourcesUpdated.Add([this] { ShowGlyph(); });
  ShowGlyph();
}

void OrvButton::ShowGlyph() {
  Image* img = shortcutImage.Get();
  if (!img) return;
  SpriteId glyph = ControllerGlyphs::GetGlyph(shortcutKey);
  // An unknown glyph only hides the image; the listener stays, so the glyph can come back when the
  // input sources change.
  img->gameObject().SetActive(!glyph.empty());
  if (!glyph.empty()) img->sprite = glyph;
}

void OrvButton::Clear() {
  isHold = false;
  ResetPointerDown();
  m_click.Disconnect();
  StopListening();
}

void OrvButton::SelectButton() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
  if (Button* b = button()) {
    b->Select();
    b->ShowSelectedState();
  }
}

void OrvButton::ExecuteCommand() {
  // Ends the press, so after a completed hold the next Update resets the timer and a new pointer
  // press is needed to run again.
  pointerDown = false;
  if (!command) return;
  // Held while it runs: the command may re-bind this button, which would free it mid-run.
  std::shared_ptr<ICommand> running = command;
  running->Execute();
  // Read again: running the command may have re-bound this button.
  if (!command || !command->disableSound()) ButtonSounds::Click();
}

// Hold mode needs three things at once: a device other than keyboard or joystick, this button's
// own flag and the world's switch.
bool OrvButton::IsHold() const {
  ControllerType device = OrvInput::GetActiveControllerType();
  return device != ControllerType::Keyboard && device != ControllerType::Joystick && isHold &&
         world().System<ButtonState>().globalHold;
}

void OrvButton::ResetPointerDown() {
  pointerDown = false;
  holdCtr = 0.0f;
  isHoldTriggered = false;
}

void OrvButton::OnSelect(BaseEventData&) {
  ButtonSounds::Move();
  if (command) command->Select();
}

void OrvButton::OnPointerEnter(PointerEventData&) {
  if (command) command->Select();
}

void OrvButton::OnPointerDown(PointerEventData& e) {
  if (e.button == PointerButton::Left) pointerDown = true;
}

void OrvButton::OnPointerUp(PointerEventData& e) {
  if (e.button == PointerButton::Left) ResetPointerDown();
}

void OrvButton::ShowHold(bool show) {
  SetShown(holdText, show);
  SetShown(holdImage, show);
}

void OrvButton::Update() {
  // Nothing below runs for a command that cannot execute, so neither shortcut nor hold can start
  // it.
  if (!command || disabled || command->disableButtonExecute()) return;
  bool shortcutPressed = !shortcutKey.empty() && OrvInput::GetButtonDown(shortcutKey);
  bool hold = IsHold();
  bool showRing;
  if (pointerDown) {
    if (hold && !isHoldTriggered) {
      // Real time, so a paused game does not stop the hold. At 0.1 seconds a frame the timer reads
      // 0.1, 0.2, 0.3 and the command runs on the third frame; isHoldTriggered keeps it to one run
      // per press.
      holdCtr += Time::unscaledDeltaTime();
      if (holdCtr >= HOLDDURATION) {
        isHoldTriggered = true;
        ExecuteCommand();
      }
    }
    // With the pointer on the button only its hold counts this frame.
    showRing = !shortcutPressed || hold;
  } else if (shortcutPressed) {
    if (hold) {
      // A shortcut runs at once even in hold mode; the timer is set to full so the ring shows as
      // completed for this frame.
      holdCtr = HOLDDURATION;
      isHoldTriggered = true;
    }
    ExecuteCommand();
    showRing = hold;
  } else {
    ResetPointerDown();
    showRing = true;
  }
  if (!showRing) return ShowHold(false);
  if (!isHold || !holdImage) return;
  if (holdCtr > 0.0f) {
    ShowHold(true);
    // The ring empties as the hold goes on: 0.1 seconds leaves 0.6 of it, 0.25 leaves none. The
    // factor 4 is 1 / HOLDDURATION and must change with it.
    holdImage->SetFillAmount(1.0f - 4.0f * holdCtr);
  } else {
    ShowHold(false);
  }
}

}  // namespace Orv::Common
