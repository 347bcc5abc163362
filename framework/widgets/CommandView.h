#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "framework/input/Command.h"

namespace Orv::Common {

// What a command button and a command toggle share: the command and the labels and images it
// is drawn with.
class CommandView : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> iconImage;
  Engine::Handle<Engine::Image> shortcutImage;
  Engine::Handle<Engine::Label> mainText;
  Engine::Handle<Engine::Label> info1Text;
  Engine::Handle<Engine::Label> info2Text;
  std::string shortcutKey;
  std::shared_ptr<ICommand> command;

 protected:
  // How an empty (present but "") info text shows. A button hides it with its label; a toggle
  // writes and shows it, since its info label is a value column that keeps its place in a list.
  enum class EmptyInfo { Hidden, Shown };
  // Writes the command's two info texts into their labels; an absent text hides its label.
  void ShowInfo(EmptyInfo empty);
};

}  // namespace Orv::Common
