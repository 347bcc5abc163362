#include "engine/EngineAssets.h"

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/SequencePlayer.h"
#include "engine/StateGraph.h"

namespace Orv::Engine {

void RegisterEngineAssetTypes() {
  AssetDatabase::RegisterType<AnimatorController>("AnimatorController");
  AssetDatabase::RegisterType<AudioClip>("AudioClip");
  AssetDatabase::RegisterType<RenderTexture>("RenderTexture");
  AssetDatabase::RegisterType<SequenceAsset>("Sequence");
  AssetDatabase::RegisterType<StateGraphAsset>("StateGraph");
}

}  // namespace Orv::Engine
