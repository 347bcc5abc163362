#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Orv::Common {

// A panel whose content sits under a holder object that is switched on and off.
class BaseUI : public Engine::Component {
 public:
  BaseUI() { DoesNotStep(); }

  bool startHidden = false;
  Engine::Handle<Engine::GameObject> m_UIHolder;

  void Awake() override;
  void Start() override {}
  virtual void ShowUI();
  virtual void HideUI();
  virtual void DeactivateUI();
};

}  // namespace Orv::Common
