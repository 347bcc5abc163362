#include "world/cutscene/CutsceneTypes.h"

#include "engine/core/Assets.h"
#include "world/cutscene/Dialog.h"
#include "world/cutscene/DialogVoice.h"

namespace Orv::Cutscene {

void RegisterCutsceneTypes() {
  Engine::AssetDatabase::RegisterType<Dialog>("Dialog");
  Engine::AssetDatabase::RegisterType<DialogVoice>("DialogVoice");
}

}  // namespace Orv::Cutscene
