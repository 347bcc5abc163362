/*
 * Registers the interface root as the single instance and keeps its object alive across scene
 * loads.
 */
#include "framework/scenes/ScreenSpaceUI.h"

#include "engine/core/World.h"
#include "framework/core/Singleton.h"

namespace Orv::Common {

ScreenSpaceUI* ScreenSpaceUI::Instance() { return SingletonLookup::Registered<ScreenSpaceUI>(); }

void ScreenSpaceUI::Awake() {
  if (SingletonLookup::Claim(*this)) world().DontDestroyOnLoad(gameObject());
}

}  // namespace Orv::Common
