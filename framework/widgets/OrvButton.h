#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/input/Command.h"
#include "framework/widgets/CommandView.h"

namespace Orv::Common {

// How buttons and toggles play their sounds. By default the audio manager's button clips; tests
// and tools may put their own in.
struct ButtonSounds {
  std::function<void()> click;
  std::function<void()> move;
  static ButtonSounds& Current();
  static void Click();
  static void Move();
};

// The command button of every menu, beside the toolkit button on the same object. It draws its
// command and runs it on a click or submit (outside hold mode), on the command's shortcut action,
// or, in hold mode, when the primary pointer stays pressed on it for HOLDDURATION seconds of
// real time.
class OrvButton : public CommandView,
                  public Engine::ISelectHandler,
                  public Engine::IPointerEnterHandler,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler {
 public:
  // The current world's hold-mode switch (a game option).
  static bool& GLOBAL_HOLD();
  static constexpr float HOLDDURATION = 0.25f;

  Engine::Handle<Engine::Image> holdImage;
  Engine::Handle<Engine::Label> holdText;
  bool isHold = false;
  bool pointerDown = false;
  bool isInputListening = false;
  float holdCtr = 0.0f;
  bool isHoldTriggered = false;
  bool disabled = false;

  Engine::CanvasGroup* canvasGroup();
  void SetCanvasGroup(Engine::CanvasGroup* group) { m_canvasGroup = group; }
  Engine::Button* button();
  bool IsDisabled() const { return disabled; }

  void SetupButton(std::shared_ptr<ICommand> command);
  // The info texts given here are not used: the labels show the command's own.
  void SetupButton(std::shared_ptr<ICommand> command, OptionalText message, Engine::SpriteId icon, OptionalText info1,
                   OptionalText info2, OptionalText shortcut, bool disabled);
  // An empty info text hides its label, as an absent one does.
  void RefreshInfo() { ShowInfo(EmptyInfo::Hidden); }
  void Clear();
  void SelectButton();
  void ExecuteCommand();
  bool IsHold() const;
  void ResetPointerDown();

  void OnSelect(Engine::BaseEventData&) override;
  void OnPointerEnter(Engine::PointerEventData&) override;
  void OnPointerDown(Engine::PointerEventData& e) override;
  void OnPointerUp(Engine::PointerEventData& e) override;
  void OnEnable() override { ResetPointerDown(); }
  void Update() override;

 private:
  void RefreshShortcut();
  void ShowGlyph();
  void StopListening();
  void ShowHold(bool show);
  Engine::Handle<Engine::CanvasGroup> m_canvasGroup;
  Engine::Handle<Engine::Button> m_Button;
  bool m_canvasGroupLooked = false;
  Engine::Connection m_click;           // this button's own listener on the click
  Engine::Connection m_sourcesUpdated;  // the glyph refresh while a shortcut is shown
};

}  // namespace Orv::Common
