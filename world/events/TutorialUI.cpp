/*
 * Queues tutorial requests by key and opens their pages one at a time. RunTutorial filters and
 * queues, Update counts down and takes the front key, ShowTutorial opens its page and
 * CloseTutorial frees the way for the next. The shared isShowing covers both the countdown and an
 * open page, while the controller's inGlobalEvent is held for as long as a page is up.
 */
#include "world/events/TutorialUI.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/Command.h"
#include "framework/menus/UIController.h"
#include "framework/text/LocStrings.h"
#include "framework/widgets/OrvButton.h"
#include "rpg/RpgController.h"
#include "world/state/WorldState.h"

namespace Orv::Rpg {

namespace {

void SetGlobalEvent(bool on) {
  if (RpgController* controller = RpgController::Instance()) controller->inGlobalEvent = on;
}

}  // namespace

bool TutorialUI::IsTutorialKey(const std::string& key) {
  // A std::string compared with a const char* compares the text, not the pointers.
  for (const char* k : {TUTORIAL_MOVE, TUTORIAL_LV, TUTORIAL_EQUIP, TUTORIAL_BATTLE, TUTORIAL_HEALING})
    if (key == k) return true;
  return false;
}

void TutorialUI::OnEnable() { m_provided = Common::Services::Of(world()).Provide<ITutorialQueue>(*this); }

void TutorialUI::OnDisable() { m_provided.Reset(); }

void TutorialUI::Start() {
  tutorials = {{TUTORIAL_MOVE, movement}, {TUTORIAL_LV, lv}, {TUTORIAL_EQUIP, equip}, {TUTORIAL_BATTLE, battle},
               {TUTORIAL_HEALING, healing}};
  isShowing = false;
}

void TutorialUI::RunTutorial(const std::string& key) {
  if (!IsTutorialKey(key)) {
    Engine::Log::Warning("TutorialUI: no tutorial '" + key + "'; the request is ignored");
    return;
  }
  const Common::GameVariables* store = WorldState();
  // ShowTutorial sets this flag on opening, so a key is refused from then on, even while its page
  // is still up. Without a store only the queue check below applies.
  if (store && store->HasFlag(key)) return;
  if (std::ranges::find(tutorialQueue, key) != tutorialQueue.end()) return;
  tutorialQueue.push_back(key);
}

bool TutorialUI::FieldIsFree() const {
  const RpgController* controller = RpgController::Instance();
  // Without a controller, only the pause state counts.
  if (controller && (controller->inEvent || controller->inAnyMenu || controller->inGlobalEvent)) return false;
  return !Common::GameToolbox::IsPaused();
}

void TutorialUI::Update() {
  if (tutorialQueue.empty()) return;
  if (!isShowing) {
    isShowing = true;
    ctr = kFreeFieldSeconds;
  } else if (ctr > 0.0f) {
    // FieldIsFree is asked only after this has run out. With a second key queued, the open page's
    // own inGlobalEvent makes that test fail, so the countdown keeps restarting until the page is
    // closed.
    ctr -= Engine::Time::deltaTime();
  } else if (!FieldIsFree()) {
    isShowing = false;  // the wait starts over on the next frame
  } else {
    // Must be a copy: pop_front destroys the element that a reference would point to.
    const std::string key = tutorialQueue.front();
    tutorialQueue.pop_front();
    ShowTutorial(key);
  }
}

void TutorialUI::ShowTutorial(const std::string& key) {
  if (!IsTutorialKey(key)) {
    Engine::Log::Warning("TutorialUI: no tutorial '" + key + "' to show");
    // Update has already set isShowing; clearing it lets the next queued key have its turn.
    isShowing = false;
    return;
  }
  SetGlobalEvent(true);
  // Remembers that this object raised the global flag, so OnDestroy lowers it only when a page was
  // still open.
  m_holdsGlobal = true;
  currentKey = key;
  if (auto* panel = uiController.Get()) panel->Show();
  if (auto it = tutorials.find(key); it != tutorials.end() && it->second) it->second->SetActive(true);
  if (Common::GameVariables* store = WorldState()) store->AddFlag(key);
  if (auto* button = closeButton.Get()) {
    const std::string close = Common::LocStrings::Close().Value();
    button->SetupButton(std::make_shared<Common::GenericButtonCommand>(close, close, [this] { CloseTutorial(); },
                                                                       std::function<void()>{}, std::string("UICancel")));
  }
}

void TutorialUI::CloseTutorial() {
  SetGlobalEvent(false);
  m_holdsGlobal = false;
  isShowing = false;
  if (auto* panel = uiController.Get()) panel->Hide();
  if (auto it = tutorials.find(currentKey); it != tutorials.end() && it->second) it->second->SetActive(false);
}

void TutorialUI::OnDestroy() {
  if (m_holdsGlobal) SetGlobalEvent(false);
}

void TutorialTrigger::OnTriggerEnter(Engine::Collider&) {
  if (TutorialUI* tutorials = TutorialUI::Instance()) tutorials->RunTutorial(tutorialKey);
}

}  // namespace Orv::Rpg
