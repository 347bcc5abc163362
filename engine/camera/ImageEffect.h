#pragma once
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

// A colour grade for a camera's image, applied while the camera's post-processing is on.
class PostProcessProfile : public Asset {
 public:
  float exposure = 0.0f;    // stops: +1 doubles the light
  float contrast = 1.0f;    // around mid grey
  float saturation = 1.0f;  // 0 grey, 1 as rendered
  float vignette = 0.0f;    // 0 none, 1 black corners
  Vector4 colorFilter{1.0f};
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("exposure", exposure);
    v("contrast", contrast);
    v("saturation", saturation);
    v("vignette", vignette);
    v("colorFilter", colorFilter);
  }
  ORV_ASSET_FIELDS()
};

// The world's post-processing: the profile that cameras with post-processing on apply.
struct PostProcessing {
  static PostProcessing& Current();
  const PostProcessProfile* profile = nullptr;
};

// The material of a full-screen pass: one of the renderer's built-in effects ("Grayscale",
// "Invert", "Tint", "Sepia") with a colour and a strength (0 leaves the image as it is).
class ImageEffectMaterial : public Asset {
 public:
  std::string effect = "Grayscale";
  Vector4 color{1.0f};
  float strength = 1.0f;
  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("effect", effect);
    v("color", color);
    v("strength", strength);
  }
  ORV_ASSET_FIELDS()

  static bool IsKnownEffect(const std::string& name);
};

// Base of the components on a camera's object that pass the camera's image through a material
// after the camera renders, in component order. A live one without a material passes nothing.
class ImageEffect : public Component {
 public:
  ImageEffect() { DoesNotStep(); }
  virtual const ImageEffectMaterial* EffectMaterial() const = 0;
};

}  // namespace Orv::Engine
