/*
 * Binds a command to a toggle so that a change of its value, on or off, runs the command.
 * SetupButton first switches the toggle off silently, then draws the command and registers Execute
 * as the value listener. Execute runs the command and plays the click through the sounds it shares
 * with the buttons.
 */
#include "framework/widgets/OrvToggle.h"

#include "framework/widgets/OrvButton.h"

namespace Orv::Common {

using namespace Engine;

Toggle* OrvToggle::toggle() {
  if (!m_Toggle) m_Toggle = GetComponent<Toggle>();
  return m_Toggle.Get();
}

void OrvToggle::SetupButton(std::shared_ptr<ICommand> cmd) {
  // Off without telling anyone: the previous binding's command must not run on a re-bind. Out of
  // its group for that moment, since a group that keeps one toggle on would refuse.
  if (Toggle* t = toggle()) {
    // The group is remembered here and given back after the silent change, so the toggle ends up
    // in the group it started in.
    ToggleGroup* group = t->group();
    if (group) t->SetGroup(nullptr);
    t->SetIsOnWithoutNotify(false);
    if (group) t->SetGroup(group);
  }
  if (!cmd) return SetupButton(nullptr, std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt, false, false);
  auto name = cmd->name();
  auto icon = cmd->icon();
  auto shortcut = cmd->shortcut();
  bool off = cmd->disabled();
  SetupButton(std::move(cmd), std::move(name), std::move(icon), std::nullopt, std::nullopt, std::move(shortcut), off,
              false);
}

void OrvToggle::SetupButton(std::shared_ptr<ICommand> cmd, OptionalText message, SpriteId icon, OptionalText,
                            OptionalText, OptionalText shortcut, bool disabled, bool) {
  command = std::move(cmd);
  if (Image* img = iconImage.Get()) {
    if (icon.empty()) img->gameObject().SetActive(false);
    else img->sprite = icon;
  }
  RefreshInfo();
  if (message && mainText) mainText->text = *message;
  if (shortcut && !shortcut->empty()) shortcutKey = *shortcut;
  else if (Image* img = shortcutImage.Get()) img->SetEnabled(false);
  if (Image* img = shortcutImage.Get(); img && shortcutKey.empty()) img->gameObject().SetActive(false);
  if (Toggle* t = toggle()) {
    t->interactable = !disabled;
    // Removed before it is added, so binding again leaves one listener; a disabled toggle or one
    // without a command is left with none.
    t->onValueChanged.Remove(this, &OrvToggle::Execute);
    if (command && !disabled) t->onValueChanged.Add(this, &OrvToggle::Execute);
  }
}

void OrvToggle::Execute(bool b) {
  // Execute can also be called directly, so the toggle is brought to b before the command runs. A
  // notifying setter here could call Execute again.
  if (Toggle* t = toggle()) t->SetIsOnWithoutNotify(b);
  if (!command) return;
  std::shared_ptr<ICommand> running = command;  // a re-bind while it runs must not free it
  running->Execute();
  // Looks at the command bound after the run, which may be a new one or none; with none the click
  // still plays.
  if (!command || !command->disableSound()) ButtonSounds::Click();
}

void OrvToggle::PlayClickSound() { ButtonSounds::Click(); }

void OrvToggle::OnSelect(BaseEventData&) { ButtonSounds::Move(); }

void ToggleKeyPress::PlayClickSound(bool isOn) {
  // Silent when turning off, so switching between two grouped toggles gives one click, not two.
  if (isOn) ButtonSounds::Click();
}

}  // namespace Orv::Common
