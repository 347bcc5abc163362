#pragma once

#include "engine/audio/Audio.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/services/CameraController.h"

namespace Orv::Rpg {

// A volume with a fixed camera of its own: while the party leader is inside, that camera shows
// the room (the rig's own cameras off, mode custom); leaving restores the mode it found on
// entry. Followers and everything else are ignored, so the camera it saves is always the
// leader's.
class ActivateCamOnEnter : public Engine::Component {
 public:
  Engine::Handle<Engine::VirtualCameraBase> cam;
  Common::TopDownCameraType camType = Common::TopDownCameraType::outdoor;  // the mode to restore

  ActivateCamOnEnter() { DoesNotStep(); }
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
};

// A fallback audio listener in the level, on exactly while the leader (as it was before the
// first frame) is inactive, so a scene change never leaves the level without one.
class AudioListenerManager : public Engine::Component {
 public:
  Engine::Handle<Engine::AudioListener> audioListener;
  Engine::Handle<Engine::GameObject> leader;

  void Awake() override { audioListener = GetComponent<Engine::AudioListener>(); }
  void Start() override;
  void Update() override;
};

}  // namespace Orv::Rpg
