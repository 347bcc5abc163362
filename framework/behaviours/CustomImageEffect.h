#pragma once
#include "engine/camera/ImageEffect.h"

namespace Orv::Common {

// On a camera's object: after the camera renders, its image goes to the screen through
// `effectMaterial` in one full-screen pass. Without a material the image passes unchanged.
class CustomImageEffect : public Engine::ImageEffect {
 public:
  const Engine::ImageEffectMaterial* effectMaterial = nullptr;
  const Engine::ImageEffectMaterial* EffectMaterial() const override { return effectMaterial; }
};

}  // namespace Orv::Common
