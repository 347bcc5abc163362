#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Orv::Common {

// Gives the canvas on this object the interface camera, once before the first frame.
class AssignUICameraOnStart : public Engine::Component {
 public:
  Engine::Handle<Engine::Canvas> canvas;

  void Awake() override { canvas = GetComponent<Engine::Canvas>(); }
  void Start() override;
};

}  // namespace Orv::Common
