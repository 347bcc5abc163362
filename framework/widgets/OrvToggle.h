#pragma once
#include <memory>
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/input/Command.h"
#include "framework/widgets/CommandView.h"

namespace Orv::Common {

// A command bound to a toolkit toggle on the same object: turning it runs the command. It shows
// no shortcut glyph and ignores the shortcut action.
class OrvToggle : public CommandView, public Engine::ISelectHandler {
 public:
  OrvToggle() { DoesNotStep(); }

  Engine::Toggle* toggle();

  void SetupButton(std::shared_ptr<ICommand> command);
  // The info texts and disableSound given here are not used.
  void SetupButton(std::shared_ptr<ICommand> command, OptionalText message, Engine::SpriteId icon, OptionalText info1,
                   OptionalText info2, OptionalText shortcut, bool disabled, bool disableSound);
  // Like the button's, but an empty info text is written and shown.
  void RefreshInfo() { ShowInfo(EmptyInfo::Shown); }
  void Execute(bool b);
  void PlayClickSound();
  void OnSelect(Engine::BaseEventData&) override;

 private:
  Engine::Handle<Engine::Toggle> m_Toggle;
};

// Clicks when a toggle turns on; a scene wires PlayClickSound to the toggle's value change.
class ToggleKeyPress : public Engine::Component {
 public:
  ToggleKeyPress() { DoesNotStep(); }
  Engine::Handle<Engine::Toggle> toggle;
  void Awake() override { toggle = GetComponent<Engine::Toggle>(); }
  void PlayClickSound(bool isOn);
};

}  // namespace Orv::Common
