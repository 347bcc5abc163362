/*
 * Enums with fixed numbers; ValidPowerups casts the integers 1 to 6 to QorPowerupType, so its
 * numbering must stay gapless.
 */
#pragma once
#include <cstdint>

namespace Orv::Qor {

enum class QorBulletType : int32_t { small = 0 };
enum class QorExplosionType : int32_t { small = 0, medium = 1, large = 2 };
enum class QorPowerupType : int32_t { none = 0, twin = 1, split = 2, homing = 3, option = 4, life = 5, bomb = 6 };

}  // namespace Orv::Qor
