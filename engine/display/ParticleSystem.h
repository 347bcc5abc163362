#pragma once
#include "engine/core/Component.h"

namespace Orv::Engine {

// A particle effect, as state: whether it plays. With `playOnAwake` it starts whenever its object
// becomes active; disabling it stops it.
class ParticleSystem : public Component {
 public:
  ParticleSystem() { DoesNotStep(); }
  bool playOnAwake = true;

  void Play() { m_playing = true; }
  void Stop() { m_playing = false; }
  bool isPlaying() const { return m_playing; }

  void OnEnable() override {
    if (playOnAwake) m_playing = true;
  }
  void OnDisable() override { m_playing = false; }

 private:
  bool m_playing = false;
};

}  // namespace Orv::Engine
