#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/FiniteStateMachine.h"
#include "framework/core/IWeightedItem.h"
#include "rpg/items/FishItemAttribute.h"
#include "rpg/items/Item.h"

namespace Orv::Rpg {
class EventInteraction;
}

namespace Orv::Fishing {

class FishUI;

// What the minigame and its screen need of the spot that started them: the way out, with its
// fades, ending the spot's interaction (the spot implements it).
class IFishingSpot {
 public:
  virtual ~IFishingSpot() = default;
  virtual void FinishFish() = 0;
};

// The spot behind an interaction, when it is one.
IFishingSpot* SpotOf(Rpg::EventInteraction* interaction);

// The game at one fishing spot: cast, wait for a bite, reel against the line's tension, and a
// victory or a fail, round after round until the player quits from the screen.
class FishMinigame : public Engine::Component {
 public:
  // One entry of the spot's catch table.
  struct FishWeight : Common::IWeightedItem {
    Engine::AssetRef<Rpg::Item> fish;
    bool isRare = false;  // counts for the spot's rare catches, whatever the fish's size
    float chance = 20.0f;
    float GetChance() const override { return chance; }
  };

  static constexpr const char* FISHING = "FISHING";        // world number of every catch
  static constexpr const char* FISHMASTER = "FISHMASTER";  // world flag at FISHMASTERNUM catches
  static constexpr float EDGE = 25.0f;                     // the line breaks beyond ±EDGE
  static constexpr float kReelPull = 5.0f;                 // tension of one Reel press
  static constexpr float kDriftDelay = 0.5f, kDriftInterval = 0.05f;
  static constexpr float kMessageSeconds = 3.0f;
  static constexpr const char* STATE_IDLE = "STATE_IDLE";
  static constexpr const char* STATE_CAST = "STATE_CAST";
  static constexpr const char* STATE_BITE = "STATE_BITE";
  static constexpr const char* STATE_REEL = "STATE_REEL";
  static constexpr const char* STATE_VICTORY = "STATE_VICTORY";
  static constexpr const char* STATE_FAIL = "STATE_FAIL";
  static constexpr const char* kNoFishCaught = "NO FISH CAUGHT!";
  static constexpr const char* kFishGotAway = "FISH GOT AWAY!";
  static constexpr const char* kReceived = "Recieved: ";
  static constexpr const char* kNothingBites = "Nothing bites here.";

  std::vector<FishWeight> fishWeights;
  Engine::AssetRef<Rpg::Item> rodRequirement;
  std::string spotName = "Fishing";  // world number of this spot's rare catches
  int32_t FISHMASTERNUM = 30;
  Engine::Handle<FishUI> fishUI;
  Engine::Handle<Engine::GameObject> mainFish, dorvanFish, smallFish, medFish, largeFish, rareFish, camTarget, bobber,
      victoryEmoji;
  Engine::Handle<Engine::Transform> fishStart, fishEnd;
  Engine::Handle<Engine::Animator> emote;
  float castDelay = 1.0f;
  float biteSpawnMinDelay = 3.0f, biteSpawnMaxDelay = 8.0f;
  float bitePressWait = 1.5f;
  float victoryDelay = 5.0f;
  float failDelay = 3.0f;
  float lineDuration = 5.0f;
  float lineDurationSmall = 5.0f, lineDurationMed = 6.0f, lineDurationLarge = 7.0f, lineDurationRare = 8.0f;

  // ---- While it runs ----
  Engine::Handle<Rpg::EventInteraction> fishEventInteraction;
  Common::FiniteStateMachine stateMachine;
  std::vector<FishWeight> realFishWeights;
  const Rpg::Item* currentFish = nullptr;
  const Rpg::FishItemAttribute* currentFishAttribute = nullptr;
  FishWeight currentFishWeight;
  Engine::Handle<Engine::GameObject> currentFishObject;
  float castCtr = 0.0f, biteSpawnCtr = 0.0f, bitePressCtr = 0.0f, victoryCtr = 0.0f, failCtr = 0.0f;
  float lineCtr = 0.0f, lineCtrMax = 0.0f;
  float lineStrength = 0.0f;
  bool bitePressNow = false;

  void RunMinigame(Rpg::EventInteraction* interaction);
  void FinishMinigame();
  // The Reel button: hooks a biting fish, misses a fish that has not bitten, pulls a hooked one.
  void Reel();
  // The gauge's value for the current tension: one half at rest.
  float LineValue() const { return (lineStrength + 100.0f) / 200.0f; }
  // How much the hooked fish pulls the line back at each drift tick.
  float Drift() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildStates();
  void Trigger(Engine::GameObject* object, const char* trigger);
  void EnterCast();
  void UpdateCast();
  void EnterBite();
  void UpdateBite();
  void ExitBite();
  void EnterReel();
  void UpdateReel();
  void ExitReel();
  void EnterVictory();
  void UpdateVictory();
  void EnterFail();
  void UpdateFail();
  // Picks the next fish from the catch table; false when the table gives none.
  bool RollFish();
  void Notify(const std::string& message);
  static bool Countdown(float& ctr);

  Engine::Handle<Engine::Animator> m_dorvanFishAnimator;
};

}  // namespace Orv::Fishing
