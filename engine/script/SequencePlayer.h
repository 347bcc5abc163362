#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Orv::Engine {

// One output of a sequence: a named track and the type name of what drives it
// ("AnimationTrack", "ActivationTrack", "AudioTrack", "CameraTrack", ...).
struct SequenceTrack {
  std::string name;
  std::string sourceType;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("sourceType", sourceType);
  }
};

// A cutscene timeline as data: {"type": "Sequence", "duration": 12.5, "tracks": [...]}.
class SequenceAsset : public Asset {
 public:
  float duration = 0.0f;  // seconds
  std::vector<SequenceTrack> tracks;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("duration", duration);
    v("tracks", tracks);
  }
  ORV_ASSET_FIELDS()
  const SequenceTrack* FindTrack(std::string_view track) const;
};

// Plays a sequence on scaled game time: time runs from 0 to the duration, then the player stops
// and goes back to 0. Tracks are bound to scene objects by name.
class SequencePlayer : public Component {
 public:
  const SequenceAsset* sequence = nullptr;

  void Play();
  void Pause() { m_playing = false; }
  void Stop();
  bool isPlaying() const { return m_playing; }
  double time() const { return m_time; }
  void SetTime(double seconds);
  double duration() const { return sequence ? sequence->duration : 0.0; }
  // The sequence's outputs in order; empty without a sequence.
  const std::vector<SequenceTrack>& Outputs() const;

  // False, with an error, when the sequence has no track of that name.
  bool SetBinding(std::string_view track, Object* target);
  Object* GetBinding(std::string_view track) const;
  void ClearBindings() { m_bindings.clear(); }

  void Update() override;
  void OnDisable() override { m_playing = false; }

 private:
  bool m_playing = false;
  double m_time = 0.0;
  std::vector<std::pair<std::string, Handle<Object>>> m_bindings;
};

}  // namespace Orv::Engine
