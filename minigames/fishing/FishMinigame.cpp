/*
 * Runs the fishing rounds as a state machine that Update steps once per frame. A round goes from
 * cast to bite, then to reel when the player presses in time, and ends in victory or fail, both of
 * which lead back to cast. RollFish picks the fish on entering the bite, and the reel and victory
 * states use that choice. Reel is the player's input and means something different in each state,
 * while the line's tension is shared between its presses and a repeating drift. RunMinigame starts
 * the rounds and FinishMinigame returns to idle; nothing here ends them by itself except a catch
 * table that gives no fish.
 */
#include "minigames/fishing/FishMinigame.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "framework/core/GameVariables.h"
#include "framework/core/Tools.h"
#include "framework/game/GameToolbox.h"
#include "minigames/fishing/FishUI.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/InventorySlot.h"
#include "world/WorldServices.h"
#include "world/events/EventInteraction.h"
#include "world/state/WorldState.h"

namespace Orv::Fishing {

using Size = Rpg::FishItemAttribute::FishSize;

// A cast across two unrelated bases, which needs the runtime check. It gives null for a null
// interaction or one that is not a fishing spot, so callers test the result.
IFishingSpot* SpotOf(Rpg::EventInteraction* interaction) { return dynamic_cast<IFishingSpot*>(interaction); }

namespace {
void SetActive(Engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

void FishMinigame::Awake() {
  for (auto* prop : {dorvanFish.Get(), bobber.Get(), smallFish.Get(), medFish.Get(), largeFish.Get(), rareFish.Get()})
    SetActive(prop, false);
  BuildStates();
  if (Engine::GameObject* avatar = dorvanFish.Get()) m_dorvanFishAnimator = avatar->GetComponent<Engine::Animator>();
}

void FishMinigame::BuildStates() {
  // Idle has no handlers, so stepping the machine between sessions does nothing.
  stateMachine.AddState(STATE_IDLE, {}, {}, {});
  stateMachine.AddState(STATE_CAST, [this] { EnterCast(); }, [this] { UpdateCast(); }, {});
  stateMachine.AddState(STATE_BITE, [this] { EnterBite(); }, [this] { UpdateBite(); }, [this] { ExitBite(); });
  stateMachine.AddState(STATE_REEL, [this] { EnterReel(); }, [this] { UpdateReel(); }, [this] { ExitReel(); });
  stateMachine.AddState(STATE_VICTORY, [this] { EnterVictory(); }, [this] { UpdateVictory(); },
                        [this] { SetActive(victoryEmoji.Get(), false); });
  stateMachine.AddState(STATE_FAIL, [this] { EnterFail(); }, [this] { UpdateFail(); }, {});
  stateMachine.Begin(STATE_IDLE);
}

void FishMinigame::Update() { stateMachine.Step(); }

void FishMinigame::OnDestroy() {
  // The repeating drift holds a pointer to this object and must not outlive it.
  CancelInvoke();
  stateMachine.Cleanup();
}

void FishMinigame::RunMinigame(Rpg::EventInteraction* interaction) {
  fishEventInteraction = interaction;
  SetActive(dorvanFish.Get(), true);
  if (FishUI* ui = fishUI.Get()) {
    // The screen gets its links to the game and the spot before it is shown.
    ui->fishMinigame = this;
    ui->fishEventInteraction = interaction;
    ui->Show();
    ui->HideBar();
  }
  stateMachine.ChangeState(STATE_CAST);
}

void FishMinigame::FinishMinigame() {
  if (FishUI* ui = fishUI.Get()) ui->Hide();
  for (auto* prop : {dorvanFish.Get(), bobber.Get(), smallFish.Get(), medFish.Get(), largeFish.Get(), rareFish.Get()})
    SetActive(prop, false);
  // Leaving the current state runs its exit handler, so quitting in the middle of a reel also
  // stops the drift.
  stateMachine.ChangeState(STATE_IDLE);
}

void FishMinigame::Trigger(Engine::GameObject* object, const char* trigger) {
  if (auto* animator = object ? object->GetComponent<Engine::Animator>() : nullptr) animator->SetTrigger(trigger);
}

// True once the counter is at or below zero; a counter that starts at 0 is done on the first call.
bool FishMinigame::Countdown(float& ctr) {
  ctr -= Engine::Time::deltaTime();
  return ctr <= 0.0f;
}

void FishMinigame::Notify(const std::string& message) { Rpg::WorldServices::Show(message, kMessageSeconds); }

float FishMinigame::Drift() const {
  // A fish without its own behaviour fights as the attribute's defaults do.
  static const Rpg::FishItemAttribute plain;
  const Rpg::FishItemAttribute& fish = currentFishAttribute ? *currentFishAttribute : plain;
  // An agility of 0 would pull without end: such a fish does not pull at all.
  const float drift = fish.agility != 0.0f ? fish.strength / fish.agility : 0.0f;
  // A tension that is not a number would fail both edge tests in UpdateReel, and the line could
  // never break.
  return std::isfinite(drift) ? drift : 0.0f;
}

void FishMinigame::Reel() {
  Engine::Log::Info("URN REEL MONEY");
  const std::string state = stateMachine.GetKey();
  // Presses during the cast, victory or fail are ignored and not kept for later.
  if (state != STATE_BITE && state != STATE_REEL) return;
  // A press while the game stands (the quit question) would lose or pull a fish nobody sees.
  if (Common::GameToolbox::IsPaused()) return;
  if (m_dorvanFishAnimator) m_dorvanFishAnimator->SetTrigger("Reel");
  if (state == STATE_REEL) {
    // From rest, five quick presses bring the tension to 25, which still holds; a sixth makes it
    // 30 and breaks the line.
    lineStrength += kReelPull;
    return;
  }
  // Set only between the fish's appearance and the end of the press window. Before that, the press
  // comes too early and costs the round.
  if (bitePressNow) {
    Engine::Log::Info("PRESSED REEL ON BITE");
    stateMachine.ChangeState(STATE_REEL);
    return;
  }
  Engine::Log::Info("MISSED FISH");
  stateMachine.ChangeState(STATE_FAIL);
  Notify(kNoFishCaught);
}

// ---- STATE_CAST ----

void FishMinigame::EnterCast() {
  if (FishUI* ui = fishUI.Get()) ui->ShowButton();
  // Puts the progress marker back where the last reel may have moved it from.
  if (Engine::GameObject* marker = mainFish.Get(); marker && fishStart)
    marker->transform().SetPosition(fishStart->position());
  castCtr = castDelay;
  if (m_dorvanFishAnimator) m_dorvanFishAnimator->SetTrigger("Cast");
}

void FishMinigame::UpdateCast() {
  if (Countdown(castCtr)) stateMachine.ChangeState(STATE_BITE);
}

// ---- STATE_BITE ----

bool FishMinigame::RollFish() {
  // The last fish is cleared before the draw, so a failed roll leaves null, which UpdateBite takes
  // as nothing to wait for.
  realFishWeights = fishWeights;
  currentFish = nullptr;
  currentFishAttribute = nullptr;
  currentFishObject = nullptr;
  // The draw needs at least one entry, because its result is used as an index right away.
  if (realFishWeights.empty()) return false;
  const int32_t index = Common::Tools::WeightedRandom(realFishWeights);
  // The whole entry is kept, as EnterVictory needs its isRare mark and not just the fish.
  currentFishWeight = realFishWeights[static_cast<size_t>(index)];
  currentFish = currentFishWeight.fish.Get();
  if (!currentFish) return false;
  currentFishAttribute = currentFish->GetAttribute<Rpg::FishItemAttribute>();
  // A fish without the attribute is shown with the medium prop.
  const Size size = currentFishAttribute ? currentFishAttribute->size : Size::medium;
  switch (size) {
    case Size::small: currentFishObject = smallFish; break;
    case Size::large: currentFishObject = largeFish; break;
    case Size::rare: currentFishObject = rareFish; break;
    default: currentFishObject = medFish; break;
  }
  return true;
}

void FishMinigame::EnterBite() {
  bitePressNow = false;
  bitePressCtr = bitePressWait;
  if (!RollFish()) {
    // An empty table (or an entry without its fish) has nothing to bite: the spot closes.
    Engine::Log::Error("FishMinigame '" + name() + "': the catch table gives no fish; fishing ends");
    Notify(kNothingBites);
    // The state stays at bite during the way out; with no current fish, UpdateBite does nothing
    // until FinishMinigame.
    if (IFishingSpot* spot = SpotOf(fishEventInteraction.Get())) spot->FinishFish();
    return;
  }
  SetActive(bobber.Get(), true);
  biteSpawnCtr = Common::Tools::Random(biteSpawnMinDelay, biteSpawnMaxDelay);
}

void FishMinigame::UpdateBite() {
  if (!currentFish) return;
  // Two waits in a row: first the random time until the fish shows, then the time the player has
  // to press, 1.5 seconds by default.
  if (!bitePressNow) {
    if (!Countdown(biteSpawnCtr)) return;
    bitePressNow = true;
    if (Engine::Animator* bubble = emote.Get()) bubble->SetTrigger("Alert");
    SetActive(currentFishObject.Get(), true);
    Trigger(currentFishObject.Get(), "Eat");
    return;
  }
  if (!Countdown(bitePressCtr)) return;
  // Not noticed in time: the fish swims off and another one comes.
  SetActive(currentFishObject.Get(), false);
  // Entering the same state again rolls a new fish and new timers, so ChangeState has to run the
  // exit and entry even when the state does not change. The old fish is hidden first because the
  // roll may pick another prop.
  stateMachine.ChangeState(STATE_BITE);
}

void FishMinigame::ExitBite() {
  // The fish itself is left visible here, since the reel state goes on with the same object.
  SetActive(bobber.Get(), false);
  bitePressNow = false;
}

// ---- STATE_REEL ----

void FishMinigame::EnterReel() {
  lineStrength = 0.0f;
  if (FishUI* ui = fishUI.Get()) ui->ShowBar();
  if (!currentFishAttribute) {
    // Not the medium time, although such a fish looks medium: by default it is 5 seconds against
    // 6.
    lineCtr = lineDuration;
  } else {
    switch (currentFishAttribute->size) {
      case Size::small: lineCtr = lineDurationSmall; break;
      case Size::medium: lineCtr = lineDurationMed; break;
      case Size::large: lineCtr = lineDurationLarge; break;
      case Size::rare: lineCtr = lineDurationRare; break;
      default: lineCtr = lineDuration; break;
    }
  }
  lineCtrMax = lineCtr;
  Trigger(currentFishObject.Get(), "Flop");
  const float drift = Drift();
  // The pull is worked out once per fish. A strength of 2 and an agility of 4 give 0.5 per tick,
  // or 10 per second, which two presses a second balance. Without a press the tension passes -25
  // on the 51st tick, about 3 seconds in.
  InvokeRepeating("Drift", kDriftDelay, kDriftInterval, [this, drift] { lineStrength -= drift; });
}

void FishMinigame::UpdateReel() {
  // The gauge moves only in its middle part: the edges of -25 and 25 show as 0.375 and 0.625.
  if (FishUI* ui = fishUI.Get()) ui->SetBar(LineValue());
  if (Engine::GameObject* marker = mainFish.Get(); marker && fishStart && fishEnd) {
    // Share of the time that has passed: 3 of 6 seconds left puts the marker halfway. A duration
    // of 0 counts as the end and avoids the division.
    const float t = lineCtrMax > 0.0f ? 1.0f - lineCtr / lineCtrMax : 1.0f;
    marker->transform().SetPosition(Engine::Math::Lerp(fishStart->position(), fishEnd->position(), t));
  }
  // Time first: a line out of bounds in the frame the time runs out still lands the fish.
  if (Countdown(lineCtr)) {
    stateMachine.ChangeState(STATE_VICTORY);
  } else if (lineStrength < -EDGE || lineStrength > EDGE) {
    Notify(kFishGotAway);
    stateMachine.ChangeState(STATE_FAIL);
  }
}

void FishMinigame::ExitReel() {
  // A drift left running would add to the next fish's own and pull the line twice.
  CancelInvoke();
  if (FishUI* ui = fishUI.Get()) ui->HideBar();
  SetActive(currentFishObject.Get(), false);
}

// ---- STATE_VICTORY and STATE_FAIL ----

void FishMinigame::EnterVictory() {
  Engine::Log::Info("Fish victory");
  if (FishUI* ui = fishUI.Get()) {
    ui->HideBar();
    ui->HideButton();
  }
  if (Common::GameVariables* store = Rpg::WorldState()) {
    store->AddNum(FISHING, 1);
    // Tested after this catch is counted, so with the default of 30 the thirtieth catch sets the
    // flag; later catches set it again.
    if (store->GetNum(FISHING) >= FISHMASTERNUM) store->AddFlag(FISHMASTER);
    if (currentFishWeight.isRare) store->AddNum(spotName, 1);
  }
  // A reel starts only from a bite, and a bite needs a rolled fish, so currentFish is set on this
  // path.
  auto slot = std::make_shared<Rpg::InventorySlot>(currentFish, 1);
  Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  if (Rpg::Inventory* inventory = party ? party->partyInventory.Get() : nullptr) inventory->AddInventory(slot, true);
  Notify(kReceived + (currentFish ? currentFish->displayName.Value() : std::string()));
  SetActive(victoryEmoji.Get(), true);
  if (m_dorvanFishAnimator) m_dorvanFishAnimator->SetTrigger("Victory");
  victoryCtr = victoryDelay;
}

void FishMinigame::UpdateVictory() {
  // The next cast waits for the celebration, and leaving the state hides the emoji.
  if (Countdown(victoryCtr)) stateMachine.ChangeState(STATE_CAST);
}

// Reached by pressing too early or by a broken line. The caller shows the message, since the two
// cases have different texts.
void FishMinigame::EnterFail() {
  Engine::Log::Info("Fish fail");
  if (Engine::Animator* bubble = emote.Get()) bubble->SetTrigger("Angry");
  failCtr = failDelay;
}

void FishMinigame::UpdateFail() {
  if (Countdown(failCtr)) stateMachine.ChangeState(STATE_CAST);
}

}  // namespace Orv::Fishing
