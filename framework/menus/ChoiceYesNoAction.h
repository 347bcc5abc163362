#pragma once
#include <string>

#include "engine/script/StateAction.h"

namespace Orv::Common {

// Asks a yes/no question from a graph; the answer closes the dialog and sends `yesEvent` or
// `noEvent`. It does not finish by itself.
class ChoiceYesNoAction : public Engine::StateAction {
 public:
  Engine::StringVar promptKey;  // a text key of the current language
  std::string yesEvent;
  std::string noEvent;

  template <class V>
  void Fields(V& v) {
    v("promptKey", promptKey);
    v("yesEvent", yesEvent);
    v("noEvent", noEvent);
  }
  ORV_ACTION_FIELDS()

  void OnEnter() override;
};

}  // namespace Orv::Common
