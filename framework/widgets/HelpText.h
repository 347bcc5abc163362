#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Orv::Common {

// A label showing the description of the highlighted command button.
class HelpText : public Engine::Component {
 public:
  void Awake() override { m_Text = GetComponent<Engine::Label>(); }
  void Update() override;

 private:
  Engine::Handle<Engine::Label> m_Text;
  Engine::Handle<Engine::GameObject> m_CurrentSelected;
};

}  // namespace Orv::Common
