#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "framework/input/Command.h"
#include "framework/services/ObjectPooler.h"

namespace Orv::Common {

// A list of pooled command toggles in one toggle group.
class SelectionMenuToggle : public Engine::Component {
 public:
  SelectionMenuToggle() { DoesNotStep(); }

  // Template name of a row; it carries an OrvToggle beside a toolkit toggle.
  std::string buttonTemplate;
  // The group of the rows; the one on this object when not set.
  Engine::Handle<Engine::ToggleGroup> toggleGroup;
  Engine::Handle<Engine::Transform> m_MenuParent;
  ObjectPooler togglePooler;

  void Awake() override;

  // The shortcut flag has no effect. nullptr when no row could be made.
  Engine::GameObject* AddToggle(std::shared_ptr<ICommand> command, bool shortcut);
  Engine::GameObject* AddToggle(const std::string& name, const std::string& description, std::function<void()> exec,
                                std::function<void()> select);
  void DestroyToggles();
  // Highlights the first row and switches it on.
  void SelectFirstToggle();
  void SetMenuParent(Engine::Transform& t) { m_MenuParent = t; }
  int ToggleCount() const { return static_cast<int>(m_Toggles.size()); }

 private:
  std::vector<Engine::Handle<Engine::GameObject>> m_Toggles;
};

}  // namespace Orv::Common
