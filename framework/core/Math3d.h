#pragma once
#include "engine/core/Math.h"

namespace Orv::Common {

namespace Math3d {
// The part of `vector` that lies in the plane of the unit normal `planeNormal`.
inline Engine::Vector3 ProjectVectorOnPlane(Engine::Vector3 planeNormal, Engine::Vector3 vector) {
  return vector - planeNormal * glm::dot(vector, planeNormal);
}
}  // namespace Math3d

}  // namespace Orv::Common
