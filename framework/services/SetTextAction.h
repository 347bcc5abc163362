#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/script/StateGraph.h"

namespace Orv::Common {

// Writes a text into a label when its state is entered; it does not finish by itself.
class SetTextAction : public Engine::StateAction {
 public:
  Engine::ObjectVar textUI;  // an object with a Label
  Engine::StringVar textValue;

  template <class V>
  void Fields(V& v) {
    v("textUI", textUI);
    v("textValue", textValue);
  }
  ORV_ACTION_FIELDS()

  void OnEnter() override {
    if (Engine::GameObject* go = Object(textUI))
      if (auto* label = go->GetComponent<Engine::Label>()) label->text = Get(textValue);
  }
};

}  // namespace Orv::Common
