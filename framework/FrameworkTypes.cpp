#include "framework/FrameworkTypes.h"

#include "engine/Animator.h"
#include "engine/StateAction.h"
#include "framework/Blink.h"
#include "framework/ChoiceYesNoAction.h"
#include "framework/ControllerGlyphs.h"
#include "framework/DestroyAfterAnimation.h"
#include "framework/ScreenFadeAction.h"
#include "framework/SetTextAction.h"
#include "framework/TimerAction.h"
#include "framework/UIController.h"

namespace Orv::Common {

void RegisterFrameworkTypes() {
  Engine::AssetDatabase::RegisterType<ControllerEntry>("ControllerEntry");
  Engine::AssetDatabase::RegisterType<SystemButtonSprites>("SystemButtonSprites");
  Engine::StateAction::RegisterType<TimerAction>("TimerAction");
  Engine::StateAction::RegisterType<SetTextAction>("SetTextAction");
  Engine::StateAction::RegisterType<ScreenFadeAction>("ScreenFadeAction");
  Engine::StateAction::RegisterType<ChoiceYesNoAction>("ChoiceYesNoAction");
  // Hooks with editor values beyond their defaults (RandomAnimation's count) are registered by
  // the content as configured subclasses.
  Engine::AnimatorStateHook::Register<Blink>("Blink");
  Engine::AnimatorStateHook::Register<DestroyAfterAnimation>("DestroyAfterAnimation");
  Engine::AnimatorStateHook::Register<DeactivateAfterAnimation>("DeactivateAfterAnimation");
  Engine::AnimatorStateHook::Register<UIControllerStateMachine>(UIControllerStateMachine::kName);
}

}  // namespace Orv::Common
