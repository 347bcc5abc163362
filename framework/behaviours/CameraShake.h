#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/camera/VirtualCamera.h"

namespace Orv::Common {

// Shakes the live camera once every time its object is enabled.
class CameraShake : public Engine::Component {
 public:
  Engine::Handle<Engine::ImpulseSource> impulseSource;

  CameraShake() { DoesNotStep(); }
  void Awake() override {
    if (!impulseSource) impulseSource = GetComponent<Engine::ImpulseSource>();
  }
  void OnEnable() override {
    if (auto* source = impulseSource.Get()) source->GenerateImpulse();
  }
};

}  // namespace Orv::Common
