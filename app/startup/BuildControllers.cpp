#include "app/startup/BuildControllers.h"

#include "app/startup/VelloraController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Singleton.h"

namespace Orv::Api {

using Common::SingletonLookup::Claim;
using Common::SingletonLookup::Registered;
using Common::SingletonLookup::Release;

ApiController* ApiController::Instance() { return Registered<ApiController>(); }

void ApiController::Awake() {
  if (Claim(*this)) world().DontDestroyOnLoad(gameObject());
}

void ApiController::OnDestroy() { Release(*this); }

void ApiController::Start() {
  Engine::GameObject* copy = world().Instantiate(android);
  if (!copy) {
    Engine::Log::Error("ApiController: there is no template '" + android + "' to spawn");
    return;
  }
  copy->SetName(android);
  current = copy;
}

AndroidController* AndroidController::Instance() { return Registered<AndroidController>(); }

void AndroidController::Awake() {
  if (!Claim(*this)) return;
  world().DontDestroyOnLoad(gameObject());
  // Set when it is made, so that every label starting after it shows the number, whichever of
  // them starts first in the frame it is spawned.
  Vellora::VelloraController::SetBuildNumber(buildPrefix, buildSuffix);
}

void AndroidController::OnDestroy() { Release(*this); }

void BuildNumber::Start() {
  if (Engine::Label* label = buildText.Get()) label->text = Vellora::VelloraController::buildNumber();
}

}  // namespace Orv::Api
