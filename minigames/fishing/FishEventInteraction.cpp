/*
 * Leads the player into a fishing spot's minigame and out again through a chain of timed steps.
 * With the rod in the party's bag, RunInteraction fades out, TransitionFishFade switches the scene
 * and TransitionFishStart hands over to the minigame. FinishFish starts the way back, and
 * TransitionFishEnd stops the game and ends the interaction. Without the rod a notification is
 * shown, and the interaction ends shortly after it closes. FinishInteraction gives back the
 * camera, the actor and the spot's marker.
 */
#include "minigames/fishing/FishEventInteraction.h"

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "framework/core/Tags.h"
#include "framework/scenes/ScreenFader.h"
#include "framework/services/CameraController.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/Inventory.h"
#include "rpg/services/RpgServices.h"
#include "world/cutscene/DialogUI.h"

namespace Orv::Fishing {

namespace {
void Fade(bool out) {
  // Without a fader nothing is drawn, but the steps still follow, since they wait on Invoke and
  // not on the fade.
  if (auto* fader = Common::ScreenFader::Instance()) out ? fader->FadeOut() : fader->FadeIn();
}
}  // namespace

void FishEventInteraction::RunInteraction() {
  if (Engine::GameObject* effect = interactableEffect.Get()) effect->SetActive(false);
  // Paired with the call passing false in FinishInteraction; a path that never finished would
  // leave the actor in the event.
  SetActorInEvent(eventStarter.Get(), true);
  FishMinigame* game = fishMinigame.Get();
  const Rpg::Item* rod = game ? game->rodRequirement.Get() : nullptr;
  Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  Rpg::Inventory* bag = party ? party->partyInventory.Get() : nullptr;
  if (game && rod && bag && bag->GetQuantity(rod) >= 1) {
    Fade(true);
    Invoke("TransitionFishFade", kFadeSeconds, [this] { TransitionFishFade(); });
    return;
  }
  if (!game || !rod) Engine::Log::Error("FishEventInteraction '" + name() + "': no minigame or no rod to ask for");
  // With no rod set, the text reads "A rod required to fish on this spot."
  const std::string message = (rod ? rod->displayName.Value() : std::string("A rod")) + kRodRequired;
  Cutscene::DialogUI* box = Cutscene::DialogUI::Instance();
  auto finishLater = [this] { Invoke("DelayFinish", kNoRodFinish, [this] { Finish(); }); };
  // With no dialog box there is no closing to wait for, so the delay starts at once and the
  // interaction still ends.
  if (!box) {
    finishLater();
    return;
  }
  box->ShowNotification(message);
  // The dialog box is shared, so the handler disconnects on the first close; otherwise a later,
  // unrelated dialog would finish this interaction again.
  m_closed = box->OnDialogClosed.Add([this, finishLater] {
    m_closed.Disconnect();
    finishLater();
  });
}

// Runs when the fade-out time is over, so the camera cut, the avatar's appearance and the leader's
// move happen behind the dark screen.
void FishEventInteraction::TransitionFishFade() {
  Fade(false);
  FishMinigame* game = fishMinigame.Get();
  if (Engine::GameObject* target = game ? game->camTarget.Get() : nullptr) SetCameraTarget(&target->transform());
  if (Engine::GameObject* avatar = game ? game->dorvanFish.Get() : nullptr) avatar->SetActive(true);
  Rpg::ISceneRoot* root = Rpg::RpgServices::SceneRoot();
  if (Engine::Transform* wait = root ? root->waitArea() : nullptr) PlaceLeader(wait->position());
  else Engine::Log::Warning("FishEventInteraction '" + name() + "': the level has no wait area; the leader stays");
  // The second wait lets the picture return first: the game starts 4 seconds after the
  // interaction, 2 for each fade.
  Invoke("TransitionFishStart", kFadeSeconds, [this] { TransitionFishStart(); });
}

void FishEventInteraction::TransitionFishStart() {
  // The minigame keeps this interaction and gets back to FinishFish through SpotOf.
  if (FishMinigame* game = fishMinigame.Get()) game->RunMinigame(this);
}

// The minigame is not stopped yet; it keeps its state until TransitionFishEnd, after the fade-out
// time.
void FishEventInteraction::FinishFish() {
  Fade(true);
  Invoke("TransitionFishEnd", kFadeSeconds, [this] { TransitionFishEnd(); });
}

void FishEventInteraction::TransitionFishEnd() {
  Fade(false);
  if (FishMinigame* game = fishMinigame.Get()) game->FinishMinigame();
  Finish();
}

void FishEventInteraction::FinishInteraction() {
  // Ending while the message is still open must not leave a handler that fires on its closing.
  m_closed.Disconnect();
  Engine::GameObject* starter = eventStarter.Get();
  SetCameraTarget(starter ? &starter->transform() : nullptr);
  SetActorInEvent(starter, false);
  if (Engine::GameObject* effect = interactableEffect.Get()) effect->SetActive(true);
  // The leader comes back at the spot itself, not at the place they stood before.
  PlaceLeader(transform().position());
}

void FishEventInteraction::PlaceLeader(Engine::Vector3 at) {
  Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  Engine::GameObject* leader = party ? party->GetLeader() : nullptr;
  if (!leader) return;
  auto* body = leader->GetComponent<Engine::CharacterController>();
  if (body) body->SetEnabled(false);
  leader->transform().SetPosition(at);
  // The controller is switched on whether or not it was on before the move.
  if (body) body->SetEnabled(true);
}

void FishEventInteraction::SetCameraTarget(Engine::Transform* target) {
  // A null target keeps the current view, as when the starter no longer exists.
  if (!target) return;
  Engine::GameObject* rig = world().FindWithTag(Common::Tags::mainVirtualCam);
  if (auto* cameras = rig ? rig->GetComponent<Common::CameraController>() : nullptr) cameras->SetTarget(target);
}

}  // namespace Orv::Fishing
