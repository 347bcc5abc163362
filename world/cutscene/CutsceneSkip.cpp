/*
 * Turns a cancel press during a running state graph into a yes/no question. Update asks and
 * pauses, then the answer arrives in SkipYes or SkipNo; isPopup blocks a second question and
 * m_paused records whether a pause must be given back.
 */
#include "world/cutscene/CutsceneSkip.h"

#include "engine/core/World.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/ModalPanelUI.h"
#include "world/cutscene/DialogUI.h"
#include "world/cutscene/SkipPrompt.h"

namespace Orv::Cutscene {

void CutsceneSkip::Awake() { stateGraph = GetComponent<Engine::StateGraph>(); }

void CutsceneSkip::Update() {
  if (!stateGraph) stateGraph = GetComponent<Engine::StateGraph>();  // a graph added after this
  if (world().timeScale() == 0.0f || !stateGraph || !stateGraph->isActiveAndEnabled() || isPopup) return;
  if (!Common::OrvInput::GetButtonDown(Common::OrvInputAction::UICANCEL)) return;
  // Ask first: a question that was dropped would otherwise leave the game paused for good.
  Engine::Handle<CutsceneSkip> self(this);
  // The answers hold a handle instead of a bare pointer, so one that comes after this component is
  // gone does nothing.
  bool asked = AskSkipCutscene([self] { if (self) self->SkipYes(); }, [self] { if (self) self->SkipNo(); });
  if (!asked) return;
  isPopup = true;
  if (Common::GameToolbox::Instance()) {
    Common::GameToolbox::Pause();
    m_paused = true;
  }
}

// Clearing m_paused makes a repeated call harmless: an answer followed by destruction resumes
// once.
void CutsceneSkip::GiveBackPause() {
  if (m_paused && Common::GameToolbox::Instance()) Common::GameToolbox::Resume();
  m_paused = false;
}

void CutsceneSkip::SkipYes() {
  Common::ModalPanelUI::Close();
  GiveBackPause();
  isPopup = false;
  // The box announces its close after a delay, so SKIP is sent before that event.
  if (DialogUI* box = DialogUI::Instance()) box->CloseDialog();
  if (stateGraph) stateGraph->SendEvent(kSkipEvent);
}

void CutsceneSkip::SkipNo() {
  Common::ModalPanelUI::Close();
  GiveBackPause();
  isPopup = false;
}

void CutsceneSkip::OnDestroy() { GiveBackPause(); }

}  // namespace Orv::Cutscene
