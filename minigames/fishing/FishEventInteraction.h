#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "minigames/fishing/FishMinigame.h"
#include "world/events/EventInteraction.h"

namespace Orv::Fishing {

// A fishing spot in the field, started with the interact button: with the spot's rod in the bag
// the screen fades to the spot's view, the leader waits at the level's wait area and the spot's
// minigame runs until the player quits; without the rod a message says what is missing.
class FishEventInteraction : public Rpg::EventInteraction, public IFishingSpot {
 public:
  static constexpr float kFadeSeconds = 2.0f;   // each fade of the way in and out
  static constexpr float kNoRodFinish = 1.0f;   // after the message closes
  static constexpr const char* kRodRequired = " required to fish on this spot.";

  Engine::Handle<FishMinigame> fishMinigame;
  Engine::Handle<Engine::GameObject> interactableEffect;  // marks a usable spot; hidden while it runs

  FishEventInteraction() { eventType = Rpg::EventInteractionType::ButtonPress; }

  void RunInteraction() override;
  void FinishInteraction() override;
  std::string EventInteractionPrompt() const override { return "Fish"; }
  // The way out, asked for by the screen's quit question.
  void FinishFish() override;

 private:
  void TransitionFishFade();
  void TransitionFishStart();
  void TransitionFishEnd();
  // Stands the leader at `at`, its controller off while it is placed.
  static void PlaceLeader(Engine::Vector3 at);
  void SetCameraTarget(Engine::Transform* target);

  Engine::Connection m_closed;
};

}  // namespace Orv::Fishing
