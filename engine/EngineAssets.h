#pragma once

namespace Orv::Engine {

// Makes the engine's own data types loadable: "AnimatorController", "AudioClip", "RenderTexture",
// "Sequence" and "StateGraph". Register the game's graph actions before loading graphs.
void RegisterEngineAssetTypes();

}  // namespace Orv::Engine
