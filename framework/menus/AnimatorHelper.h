#pragma once
#include <string_view>

#include "engine/animation/Animator.h"

namespace Orv::Common {

struct AnimatorHelper {
  // True when the animator's graph has a parameter of exactly that name.
  static bool HasParameter(std::string_view paramName, const Engine::Animator* animator) {
    return animator && animator->controller() && animator->controller()->FindParameter(paramName);
  }
};

}  // namespace Orv::Common
