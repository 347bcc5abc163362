/*
 * Runs a playback clock over a sequence and keeps a table from track names to objects. Play arms
 * the clock, Update advances it and Stop rewinds it, sharing m_playing and m_time. Bindings are
 * only stored and looked up here; Update does not touch them.
 */
#include "engine/script/SequencePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orv::Engine {

const SequenceTrack* SequenceAsset::FindTrack(std::string_view track) const {
  for (const auto& t : tracks)
    if (t.name == track) return &t;
  return nullptr;
}

void SequencePlayer::Play() {
  if (!sequence) {
    Log::Error("SequencePlayer on '" + name() + "' has no sequence to play");
    return;
  }
  // The negated comparison also rejects NaN; zero passes, and the next Update then stops.
  if (!(sequence->duration >= 0.0f) || std::isinf(sequence->duration)) {
    Log::Error("SequencePlayer on '" + name() + "': sequence '" + sequence->name + "' has no usable duration");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("SequencePlayer on '" + name() + "' cannot play while it is disabled or inactive");
    return;
  }
  // m_time is kept, so playing after Pause or SetTime continues from there.
  m_playing = true;
}

void SequencePlayer::Stop() {
  m_playing = false;
  m_time = 0.0;
}

void SequencePlayer::SetTime(double seconds) { m_time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, duration()) : 0.0; }

const std::vector<SequenceTrack>& SequencePlayer::Outputs() const {
  // Static, so the returned reference stays valid without a sequence.
  static const std::vector<SequenceTrack> none;
  return sequence ? sequence->tracks : none;
}

bool SequencePlayer::SetBinding(std::string_view track, Object* target) {
  if (!sequence || !sequence->FindTrack(track)) {
    Log::Error("SequencePlayer on '" + name() + "': sequence '" + (sequence ? sequence->name : std::string()) +
               "' has no track named '" + std::string(track) + "'");
    return false;
  }
  // Rebinding a track overwrites its entry, keeping one per name.
  for (auto& [n, h] : m_bindings)
    if (n == track) {
      h = Handle<Object>(target);
      return true;
    }
  m_bindings.emplace_back(std::string(track), Handle<Object>(target));
  return true;
}

Object* SequencePlayer::GetBinding(std::string_view track) const {
  for (const auto& [n, h] : m_bindings)
    if (n == track) return h.Get();
  return nullptr;
}

void SequencePlayer::Update() {
  if (!m_playing) return;
  m_time += world().deltaTime();
  // With duration 12.5, 12.49 + 0.02 reaches the end, and time() then reads 0, not 12.5.
  if (m_time >= duration()) Stop();
}

}  // namespace Orv::Engine
