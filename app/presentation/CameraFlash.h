#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Orv::Engine {
class Image;
}

namespace Orv::Vellora {

// Flashes a full-screen image: it jumps to full opacity and fades out linearly over
// `flashTimelength` seconds of game time, each time the component is enabled, DoCameraFlash is
// called, or `doCameraFlash` is set while no flash runs (a request during a flash is dropped).
class CameraFlash : public Engine::Component {
 public:
  float flashTimelength = 0.2f;
  bool doCameraFlash = false;
  Engine::Handle<Engine::Image> flashImage;  // the image on the same object when not set
  float startTime = 0.0f;
  bool flashing = false;

  void Awake() override;
  void OnEnable() override { DoCameraFlash(); }
  void Update() override;

  void DoCameraFlash();
  // The opacity `elapsed` seconds into a flash of `length` seconds, and whether the fade is done.
  struct Fade {
    float alpha;
    bool done;
  };
  static Fade FadeAt(float elapsed, float length);

 private:
  Engine::Routine FlashRoutine();
  void SetAlpha(float alpha);
  Engine::RoutineId m_routine = {};
};

}  // namespace Orv::Vellora
