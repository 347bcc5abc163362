/*
 * Binds string names to framework types in three registries, so that data can name them:
 * AssetDatabase for assets, StateAction for graph actions and AnimatorStateHook for animator
 * hooks. The strings act as part of the data format, so changing one here leaves data that uses
 * the old name without its match.
 */
#include "framework/FrameworkTypes.h"

#include "engine/animation/Animator.h"
#include "engine/script/StateAction.h"
#include "framework/behaviours/Blink.h"
#include "framework/menus/ChoiceYesNoAction.h"
#include "framework/input/ControllerGlyphs.h"
#include "framework/behaviours/DestroyAfterAnimation.h"
#include "framework/scenes/ScreenFadeAction.h"
#include "framework/services/SetTextAction.h"
#include "framework/services/TimerAction.h"
#include "framework/menus/UIController.h"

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
  // The name comes from the class's own constant, so code using kName and this registration cannot
  // drift apart.
  Engine::AnimatorStateHook::Register<UIControllerStateMachine>(UIControllerStateMachine::kName);
}

}  // namespace Orv::Common
