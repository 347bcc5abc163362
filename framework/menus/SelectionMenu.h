#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "framework/input/Command.h"
#include "framework/services/ObjectPooler.h"

namespace Orv::Common {

// A list of pooled command buttons under a parent. Rebuilding re-binds the same button objects;
// the highlight skips disabled rows and is left alone while the mouse is in use. A list shown
// while the mouse was in use highlights its first row once keys or a pad take over with nothing
// highlighted, so that they can walk it.
class SelectionMenu : public Engine::Component {
 public:
  SelectionMenu() { DoesNotStep(); }

  // Template name of a row; it carries an OrvButton beside a toolkit button.
  std::string buttonTemplate;
  // Where rows go; the list's own transform when not set.
  Engine::Handle<Engine::Transform> m_MenuParent;
  ObjectPooler buttonPooler;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { m_sourcesUpdated.Disconnect(); }

  // The shortcut flag has no effect: rows take the command's own shortcut.
  void AddButton(std::shared_ptr<ICommand> command, bool shortcut, bool isInteractable, bool isHold);
  void AddButton(Engine::GameObject& btn, std::shared_ptr<ICommand> cmd, bool isInteractable, bool isHold);
  void AddButton(const std::string& name, const std::string& description, std::function<void()> exec,
                 std::function<void()> select);
  void DestroyButtons();

  // Highlights the first enabled row from start (row 0 when all are disabled); nothing with the
  // mouse in use or past the end.
  void SelectButton(int start);
  void SelectFirstButton() { SelectButton(0); }
  void SelectSecondButton() { SelectButton(1); }
  // Highlights a row whatever the device: -1 does nothing, past the end the last row.
  void SelectIndex(int index);
  // The row holding the selection, or -1.
  int GetSelectedButtonIndex() const;
  // The row at index, or nullptr outside the list.
  Engine::GameObject* GetButton(int index) const;
  int ButtonCount() const { return static_cast<int>(m_Buttons.size()); }
  void SetMenuParent(Engine::Transform& t) { m_MenuParent = t; }

  // A released row of the pool (switched off by itself, not merely under a hidden panel), switched
  // on; else a new instance of the template added to the pool; nullptr for an unknown template.
  static Engine::GameObject* TakeRow(ObjectPooler& pool, const std::string& rowTemplate);

 private:
  std::vector<Engine::Handle<Engine::GameObject>> m_Buttons;
  Engine::Connection m_sourcesUpdated;
};

}  // namespace Orv::Common
