/*
 * Builds menu commands from callbacks and runs them when a row is highlighted or confirmed. Each
 * constructor hands its callbacks and a label to the shared base, which logs the label if the
 * execute callback is empty, then stores the texts or icon through the setters.
 */
#include "framework/input/Command.h"

#include "engine/core/Log.h"

namespace Orv::Common {

CallbackCommand::CallbackCommand(std::function<void()> execAction, std::function<void()> selectAction,
                                 const std::string& what)
    : m_execAction(std::move(execAction)), m_selectAction(std::move(selectAction)) {
  if (!m_execAction)
    Engine::Log::Error("Menu command '" + what + "' was built without an action; confirming it does nothing");
}

void CallbackCommand::Execute() {
  if (m_execAction) m_execAction();
}

void CallbackCommand::Select() {
  if (m_selectAction) m_selectAction();
}

GenericButtonCommand::GenericButtonCommand(OptionalText name, OptionalText description, std::function<void()> execAction,
                                           std::function<void()> selectAction, OptionalText shortcut)
    : CallbackCommand(std::move(execAction), std::move(selectAction), name.value_or("")) {
  // The base was given a copy of the name, so it can still be moved here. Setters called during
  // construction do not reach a subclass's override.
  SetName(std::move(name));
  SetDescription(std::move(description));
  SetShortcut(std::move(shortcut));
}

GenericButtonIconCommand::GenericButtonIconCommand(Engine::SpriteId icon, std::function<void()> execAction,
                                                   std::function<void()> selectAction, OptionalText shortcut)
    : CallbackCommand(std::move(execAction), std::move(selectAction), icon) {
  SetIcon(std::move(icon));
  SetShortcut(std::move(shortcut));
}

// The prompt serves as the log label first and is moved into the name only afterwards.
ModalCommand::ModalCommand(ModalChoice choice) : CallbackCommand(std::move(choice.action), {}, choice.prompt) {
  SetName(std::move(choice.prompt));
}

}  // namespace Orv::Common
