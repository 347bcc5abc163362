#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Orv::Engine {

class World;
class Transform;

// Where a camera stands and how it sees.
struct CameraPose {
  Vector3 position{0.0f};
  Quaternion rotation = Math::Identity();
  float fieldOfView = 60.0f;
};

enum class CameraBlendStyle { Cut, Linear, EaseInOut };

// Where camera rigs read their input axes by name; the game installs its input layer here, once
// per world (the hook belongs to the current world).
// Without a hook every axis reads 0.
namespace CameraInput {
std::function<float(std::string_view axisName)>& AxisHook();
float GetAxis(std::string_view axisName);
}  // namespace CameraInput

struct CameraBlend {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2.0f;  // seconds
  // Share of the way from 0 to 1 after `elapsed` seconds.
  float Weight(float elapsed) const;
};

// Something the camera brain can make live. A camera is a candidate while its component is
// enabled on an active object; of the candidates the highest priority wins, and of equal ones the
// last activated. Cameras below a blend-list camera are driven by it, never on their own.
class VirtualCameraBase : public Component {
 public:
  VirtualCameraBase() { DoesNotStep(); }
  int priority = 10;

  // True while the brain shows this camera (blending into it included).
  bool IsLive() const;
  const CameraPose& Pose() const { return m_pose; }
  // Works out this frame's pose; the brain calls it on the live camera after LateUpdate.
  virtual void UpdatePose(float deltaTime) = 0;

  void OnEnable() override;

 protected:
  CameraPose m_pose;
};

// A camera placed at its follow target plus an offset (turned about the vertical by the orbit
// axis) and aimed at its look-at target. Without a follow target it stays where its object is;
// without a look-at target it keeps its object's rotation.
class VirtualCamera : public VirtualCameraBase {
 public:
  Handle<Transform> follow;
  Handle<Transform> lookAt;
  Vector3 followOffset{0.0f, 6.0f, -8.0f};
  float fieldOfView = 60.0f;
  float xAxisValue = 0.0f;  // the orbit axis: degrees about the follow target's vertical
  // The input axis that turns the orbit (empty: none), in degrees per second at full travel.
  std::string xAxisName;
  float xAxisSpeed = 90.0f;

  void UpdatePose(float deltaTime) override;
};

// Blends through its child cameras in order: each held for `hold` seconds, the next one blended
// in over its `blend` seconds; it rests on the last. It starts over whenever it goes live.
class BlendListCamera : public VirtualCameraBase {
 public:
  struct Instruction {
    Handle<VirtualCameraBase> camera;
    float hold = 0.0f;
    float blend = 0.0f;
  };
  std::vector<Instruction> instructions;
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;

  void OnEnable() override;
  void UpdatePose(float deltaTime) override;
  float Elapsed() const { return m_elapsed; }

 private:
  friend class CameraBrain;
  float m_elapsed = 0.0f;
};

// A weighted set of transforms standing in for one target: its object sits at their weighted
// centre each frame, so cameras can follow and aim at it.
class TargetGroup : public Component {
 public:
  struct Member {
    Handle<Transform> target;
    float weight = 1.0f;
    float radius = 1.0f;
  };
  TargetGroup() { DoesNotStep(); }
  std::vector<Member> members;

  void AddMember(Transform& target, float weight, float radius);
  void RemoveMember(const Transform& target);
  // Whether some member is alive and weighs more than zero.
  bool IsEmpty() const;
  // The weighted centre of the living members; the group's own position when it is empty.
  Vector3 Center() const;
  // The radius of a sphere around the centre holding every member's own sphere.
  float Radius() const;

  void OnEnable() override;  // joins the brain, which places the group each frame
};

// Shakes the live camera: each impulse moves it along a velocity, fading out over `duration`.
class ImpulseSource : public Component {
 public:
  ImpulseSource() { DoesNotStep(); }
  Vector3 defaultVelocity{0.0f, -1.0f, 0.0f};
  float amplitude = 0.25f;  // world units at the start of the shake
  float duration = 0.2f;    // seconds
  float frequency = 15.0f;  // shakes per second

  void GenerateImpulse();
  void GenerateImpulse(Vector3 velocity);
};

// Per-world: picks the live virtual camera, blends between them and moves the main camera, after
// LateUpdate. Blends and shakes run on scaled time unless `ignoreTimeScale`.
class CameraBrain {
 public:
  explicit CameraBrain(World& world);
  static CameraBrain& Current();

  CameraBlend defaultBlend;
  bool ignoreTimeScale = false;

  VirtualCameraBase* ActiveVirtualCamera() const { return m_active.Get(); }
  bool IsBlending() const { return m_blending; }
  bool IsLive(const VirtualCameraBase& camera) const { return m_active.Get() == &camera; }
  int ActiveImpulses() const { return static_cast<int>(m_impulses.size()); }
  // The pose the main camera was given last, before shakes.
  const CameraPose& Output() const { return m_output; }

 private:
  friend class VirtualCameraBase;
  friend class ImpulseSource;
  friend class TargetGroup;
  struct Entry {
    Handle<VirtualCameraBase> camera;
    uint64_t activation;
  };
  struct Impulse {
    Vector3 velocity;
    float duration;
    float frequency;
    float elapsed;
  };
  void Activated(VirtualCameraBase& camera);
  void AddImpulse(Impulse impulse) { m_impulses.push_back(impulse); }
  void Step(float deltaTime);
  VirtualCameraBase* Choose();

  std::vector<Entry> m_cameras;
  std::vector<Handle<TargetGroup>> m_groups;
  uint64_t m_nextActivation = 1;
  Handle<VirtualCameraBase> m_active;
  bool m_hasOutput = false;
  bool m_liveLastFrame = false;
  bool m_blending = false;
  CameraBlend m_blend;
  float m_blendElapsed = 0.0f;
  CameraPose m_blendFrom;
  CameraPose m_output;
  std::vector<Impulse> m_impulses;
};

}  // namespace Orv::Engine
