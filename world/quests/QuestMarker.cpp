/*
 * Each frame, sets an arrow on the line from the party's leader to this marker. Heights are
 * flattened first, so a marker far above or below does not tilt the arrow.
 */
#include "world/quests/QuestMarker.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"

namespace Orv::Rpg {

std::optional<QuestMarker::Placement> QuestMarker::Place(Engine::Vector3 leader, Engine::Vector3 marker, float offset) {
  leader.y = 0.0f;
  marker.y = 0.0f;
  const Engine::Vector3 away = marker - leader;
  const float length = glm::length(away);
  // Written as a negated comparison so that NaN is rejected as well as zero; dividing by either
  // would give the arrow an unusable direction.
  if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
  const Engine::Vector3 direction = away / length;
  // With the leader at (0, 5, 0), the marker at (30, 2, 40) and an offset of 30, the length is 50,
  // the direction (0.6, 0, 0.8) and the position (18, 0, 24).
  return Placement{leader + offset * direction, direction};
}

void QuestMarker::Update() {
  Engine::GameObject* arrow = tracker.Get();
  if (!arrow || !arrow->activeInHierarchy()) return;
  PlayerParty* party = RpgController::PlayerParty();
  const Engine::GameObject* leader = party ? party->GetLeader() : nullptr;
  if (!leader) return;
  const auto placement = Place(leader->transform().position(), transform().position(), offsetdis);
  if (!placement) return;
  arrow->transform().SetPosition(placement->position);
  arrow->transform().SetForward(placement->direction);
}

}  // namespace Orv::Rpg
