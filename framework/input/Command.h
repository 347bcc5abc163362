#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace Orv::Common {

// Texts of a command may be absent (the button keeps what it shows) or present and empty.
using OptionalText = std::optional<std::string>;

// What one menu row shows and does: highlighted (Select), confirmed (Execute).
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual OptionalText name() const = 0;
  virtual OptionalText description() const = 0;
  virtual OptionalText info1() const = 0;
  virtual OptionalText info2() const = 0;
  virtual Engine::SpriteId icon() const = 0;  // empty: none
  virtual OptionalText shortcut() const = 0;  // an input action name
  virtual bool disableSound() const = 0;
  virtual bool disabled() const = 0;
  virtual bool disableButtonExecute() const = 0;
  virtual void Select() = 0;
  virtual void Execute() = 0;
};

// The base of menu commands: stored values that subclasses may compute instead.
class Command : public ICommand {
 public:
  OptionalText name() const override { return m_name; }
  OptionalText description() const override { return m_description; }
  OptionalText info1() const override { return m_info1; }
  OptionalText info2() const override { return m_info2; }
  Engine::SpriteId icon() const override { return m_icon; }
  OptionalText shortcut() const override { return m_shortcut; }
  bool disableSound() const override { return m_disableSound; }
  bool disabled() const override { return m_disabled; }
  bool disableButtonExecute() const override { return m_disableButtonExecute; }
  void Select() override {}
  void Execute() override {}

  virtual void SetName(OptionalText v) { m_name = std::move(v); }
  virtual void SetDescription(OptionalText v) { m_description = std::move(v); }
  virtual void SetInfo1(OptionalText v) { m_info1 = std::move(v); }
  virtual void SetInfo2(OptionalText v) { m_info2 = std::move(v); }
  virtual void SetIcon(Engine::SpriteId v) { m_icon = std::move(v); }
  virtual void SetShortcut(OptionalText v) { m_shortcut = std::move(v); }
  virtual void SetDisabled(bool v) { m_disabled = v; }
  virtual void SetDisableSound(bool v) { m_disableSound = v; }
  virtual void SetDisableButtonExecute(bool v) { m_disableButtonExecute = v; }

 private:
  OptionalText m_name, m_description, m_info1, m_info2;
  Engine::SpriteId m_icon;
  OptionalText m_shortcut;
  bool m_disabled = false;
  bool m_disableSound = false;
  bool m_disableButtonExecute = false;
};

// A command made from callbacks. The execute callback is required (a missing one is logged and
// confirming does nothing); the select callback is optional.
class CallbackCommand : public Command {
 public:
  void Execute() override;
  void Select() override;

 protected:
  CallbackCommand(std::function<void()> execAction, std::function<void()> selectAction, const std::string& what);

 private:
  std::function<void()> m_execAction;
  std::function<void()> m_selectAction;
};

// A text row made from callbacks.
class GenericButtonCommand : public CallbackCommand {
 public:
  GenericButtonCommand(OptionalText name, OptionalText description, std::function<void()> execAction,
                       std::function<void()> selectAction = {}, OptionalText shortcut = std::nullopt);
};

// An icon-only row: it has no name, so the button keeps its own label.
class GenericButtonIconCommand : public CallbackCommand {
 public:
  GenericButtonIconCommand(Engine::SpriteId icon, std::function<void()> execAction,
                           std::function<void()> selectAction = {}, OptionalText shortcut = std::nullopt);
};

// One answer of a modal dialog.
struct ModalChoice {
  std::string prompt;
  std::function<void()> action;
  ModalChoice() = default;
  ModalChoice(std::string prompt, std::function<void()> action) : prompt(std::move(prompt)), action(std::move(action)) {}
};

// A modal answer: shows the choice's prompt and runs its action (closing the dialog is the
// action's own business).
class ModalCommand : public CallbackCommand {
 public:
  explicit ModalCommand(ModalChoice choice);
};

}  // namespace Orv::Common
