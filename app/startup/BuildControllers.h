#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Orv::Api {

// Spawns the build flavour's controller once; the one instance, kept across scene loads.
class ApiController : public Engine::Component {
 public:
  std::string android;  // the template of this build's flavour controller
  Engine::Handle<Engine::GameObject> current;

  static ApiController* Instance();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// The texts a build flavour puts around the version in the build number.
class BuildFlavourController : public Engine::Component {
 public:
  std::string buildPrefix;
  std::string buildSuffix;

 protected:
  BuildFlavourController(std::string prefix, std::string suffix)
      : buildPrefix(std::move(prefix)), buildSuffix(std::move(suffix)) {}
};

// This build's flavour: the one instance, kept across scene loads; it sets the build number when
// it is made. (The platform has no touch input, so there is no multi-touch to switch off.)
class AndroidController : public BuildFlavourController {
 public:
  AndroidController() : BuildFlavourController("", "") {}
  static AndroidController* Instance();
  void Awake() override;
  void OnDestroy() override;
  void CleanUp() {}
};

// The other flavours carry only their texts.
class SteamController : public BuildFlavourController {
 public:
  SteamController() : BuildFlavourController("", "steam") {}
};
class KongController : public BuildFlavourController {
 public:
  KongController() : BuildFlavourController("", "kartridge") {}
};
class VanillaController : public BuildFlavourController {
 public:
  VanillaController() : BuildFlavourController("", "x") {}
};

// Shows the build number as it is when the label starts; it is not refreshed.
class BuildNumber : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> buildText;

  void Start() override;
};

}  // namespace Orv::Api
