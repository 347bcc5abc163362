/*
 * Binds the names used in cutscene data to their C++ types: three asset types for dialogue, voices
 * and actors, and the seven state actions that graphs can run. Registration creates none of these
 * objects.
 */
#include "world/cutscene/CutsceneTypes.h"

#include "engine/core/Assets.h"
#include "engine/script/StateAction.h"
#include "world/cutscene/CutsceneActions.h"
#include "world/cutscene/Dialog.h"
#include "world/cutscene/DialogVoice.h"
#include "world/cutscene/VnActor.h"

namespace Orv::Cutscene {

void RegisterCutsceneTypes() {
  Engine::AssetDatabase::RegisterType<Dialog>("Dialog");
  Engine::AssetDatabase::RegisterType<DialogVoice>("DialogVoice");
  Engine::AssetDatabase::RegisterType<VnActorDb>("VnActorDb");
  // A new action needs its own line here as well as its class, or graph files cannot refer to it
  // by name.
  Engine::StateAction::RegisterType<DialogCutsceneAction>("DialogCutsceneAction");
  Engine::StateAction::RegisterType<EndCutsceneAction>("EndCutsceneAction");
  Engine::StateAction::RegisterType<NotificationTextUIAction>("NotificationTextUIAction");
  Engine::StateAction::RegisterType<NotificationTitleUIAction>("NotificationTitleUIAction");
  Engine::StateAction::RegisterType<PlaySequenceAction>("PlaySequenceAction");
  Engine::StateAction::RegisterType<SequenceBindAction>("SequenceBindAction");
  Engine::StateAction::RegisterType<TeleportNavAgentAction>("TeleportNavAgentAction");
}

}  // namespace Orv::Cutscene
