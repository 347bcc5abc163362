/*
 * Tells the asset database which C++ type to build for each type name found in the data, and has
 * to run before assets of these types are loaded.
 */
#include "engine/EngineAssets.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ImageEffect.h"
#include "engine/display/SpriteImage.h"
#include "engine/input/InputConfiguration.h"
#include "engine/script/SequencePlayer.h"
#include "engine/script/StateGraph.h"

namespace Orv::Engine {

void RegisterEngineAssetTypes() {
  AssetDatabase::RegisterType<AnimatorController>("AnimatorController");
  AssetDatabase::RegisterType<AudioClip>("AudioClip");
  AssetDatabase::RegisterType<ImageEffectMaterial>("ImageEffectMaterial");
  AssetDatabase::RegisterType<InputConfiguration>("InputConfiguration");
  AssetDatabase::RegisterType<PostProcessProfile>("PostProcessProfile");
  AssetDatabase::RegisterType<RenderTexture>("RenderTexture");
  // The data's name need not equal the class name: "Sequence" loads a SequenceAsset, and
  // "StateGraph" below a StateGraphAsset.
  AssetDatabase::RegisterType<SequenceAsset>("Sequence");
  AssetDatabase::RegisterType<SpriteImage>("SpriteImage");
  AssetDatabase::RegisterType<StateGraphAsset>("StateGraph");
}

}  // namespace Orv::Engine
