/*
 * Looks up the current world's post-processing settings and checks effect names against a fixed
 * list.
 */
#include "engine/camera/ImageEffect.h"

#include <array>
#include <string_view>

#include "engine/core/World.h"

namespace Orv::Engine {

PostProcessing& PostProcessing::Current() { return World::Current().System<PostProcessing>(); }

bool ImageEffectMaterial::IsKnownEffect(const std::string& name) {
  static constexpr std::array<std::string_view, 4> kEffects = {"Grayscale", "Invert", "Tint", "Sepia"};
  // The match is exact, case included: "Sepia" is known, "sepia" is not.
  for (auto e : kEffects)
    if (e == name) return true;
  return false;
}

}  // namespace Orv::Engine
