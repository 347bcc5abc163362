/*
 * Creates the shared pieces of the interface: the event system, the canvases and the dialogue box.
 * Each function makes its objects, joins their components and returns the part that callers go on
 * with; the dialogue box needs a canvas made beforehand.
 */
#include "content/scenes/Interface.h"

#include "content/scenes/MenuParts.h"
#include "engine/ui/RectTransform.h"
#include "world/cutscene/DialogUI.h"
#include "world/cutscene/MessageBox.h"

namespace Orv::Content {

Engine::EventSystem& CreateEventSystem() {
  auto& events = Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
  // These names have to match actions of the input configuration; a renamed action has to be
  // renamed here too.
  events.horizontalAction = "UIHorizontal";
  events.verticalAction = "UIVertical";
  events.submitAction = "UISubmit";
  events.cancelAction = "UICancel";
  return events;
}

Engine::GameObject& CreateCanvas(const char* name) {
  auto& canvas = Engine::GameObject::Create(name);
  canvas.AddComponent<Engine::RectTransform>();
  canvas.AddComponent<Engine::Canvas>();
  return canvas;
}

Engine::GameObject& CreateLevelCanvas(const char* name) {
  Engine::GameObject& canvas = CreateCanvas(name);
  canvas.GetComponent<Engine::Canvas>()->sortingOrder = -1;
  return canvas;
}

Cutscene::DialogUI& BuildDialogBox(Engine::GameObject& canvas) {
  using namespace MenuParts;
  auto& dialog = Fill("DialogUI", canvas).AddComponent<Cutscene::DialogUI>();
  Common::UIController& boxPanel = Panel("DialogBox", dialog.gameObject(), {0.5f, 0.0f}, {0.0f, 160.0f}, {1400.0f, 220.0f});
  dialog.uiController = boxPanel;
  auto& box = boxPanel.gameObject().AddComponent<Cutscene::MessageBox>();
  box.nameText = TextAt("Name", boxPanel.gameObject(), {0.0f, 1.0f}, {30.0f, -10.0f}, {600.0f, 44.0f}, 34.0f);
  box.messageTextFull = TextAt("Message", boxPanel.gameObject(), {0.5f, 0.5f}, {0.0f, -16.0f}, {1340.0f, 150.0f}, 38.0f);
  dialog.messageBox = box;
  // The dialog and its message box share one label, so text set through either shows in the same
  // place.
  dialog.messageText = box.messageTextFull;
  return dialog;
}

}  // namespace Orv::Content
