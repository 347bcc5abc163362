/*
 * Chooses one virtual camera per frame and drives the main camera from its pose. Cameras and
 * target groups register with the brain when enabled, and impulse sources queue shakes there. Each
 * step first places the groups, so cameras that follow them see this frame's centre, then chooses
 * a camera, ages the shakes, updates the chosen pose, blends it and writes the result.
 * Registrations are handles, and dead ones are dropped as the lists are used.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Orv::Engine {

namespace {
constexpr float kPi = 3.14159265358979f;

float Shape(CameraBlendStyle style, float t) {
  t = Math::Clamp01(t);
  switch (style) {
    case CameraBlendStyle::Cut: return 1.0f;
    case CameraBlendStyle::Linear: return t;
    // Smoothstep, flat at both ends: a quarter of the time gives 0.0625 * 2.5, about 0.16 of the
    // way.
    case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
  }
  return 1.0f;
}

CameraPose Mix(const CameraPose& a, const CameraPose& b, float w) {
  return {Math::Lerp(a.position, b.position, w), glm::slerp(a.rotation, b.rotation, Math::Clamp01(w)),
          Math::Lerp(a.fieldOfView, b.fieldOfView, w)};
}

// Cameras below a blend-list camera belong to it.
bool DrivenByBlendList(const VirtualCameraBase& camera) {
  // The walk starts at the parent, so a blend list does not count as its own child, but one nested
  // under another does.
  for (Transform* t = camera.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<BlendListCamera>()) return true;
  return false;
}
}  // namespace

float CameraBlend::Weight(float elapsed) const {
  // The negated test also catches NaN, and keeps the division below away from zero.
  if (style == CameraBlendStyle::Cut || !(time > 0.0f)) return 1.0f;
  return Shape(style, elapsed / time);
}

// ---------------------------------------------------------------- cameras

bool VirtualCameraBase::IsLive() const { return world().System<CameraBrain>().IsLive(*this); }

void VirtualCameraBase::OnEnable() { world().System<CameraBrain>().Activated(*this); }

namespace {
struct CameraAxisHook {
  std::function<float(std::string_view)> hook;
};
float ReadAxis(World& world, std::string_view axisName) {
  auto& hook = world.System<CameraAxisHook>().hook;
  return hook ? hook(axisName) : 0.0f;
}
}  // namespace

std::function<float(std::string_view)>& CameraInput::AxisHook() { return World::Current().System<CameraAxisHook>().hook; }

float CameraInput::GetAxis(std::string_view axisName) { return ReadAxis(World::Current(), axisName); }

// Position is settled before rotation because the aim is measured from the new position. The
// result also goes to the object's transform, so a camera that loses its targets stays where it
// last stood.
void VirtualCamera::UpdatePose(float deltaTime) {
  // Full travel at speed 90 for half a second adds 45 degrees.
  if (!xAxisName.empty()) xAxisValue += ReadAxis(world(), xAxisName) * xAxisSpeed * deltaTime;
  Transform& self = transform();
  Vector3 position = self.position();
  if (Transform* f = follow.Get()) position = f->position() + Math::AngleAxis(xAxisValue, Math::Up()) * followOffset;
  Quaternion rotation = self.rotation();
  if (Transform* l = lookAt.Get()) {
    Vector3 toTarget = l->position() - position;
    // A target at the camera's own position gives no direction, so the old rotation stays.
    if (glm::length(toTarget) > 1e-6f) rotation = Math::LookRotation(toTarget);
  }
  self.SetPositionAndRotation(position, rotation);
  m_pose = {position, rotation, fieldOfView};
}

void BlendListCamera::OnEnable() {
  m_elapsed = 0.0f;
  VirtualCameraBase::OnEnable();
}

// Walks the timeline from zero each frame. With A held 2 s, then B blended in over 1 s, A shows
// until 2, the mix until 3, then B; at 2.5 an eased weight is 0.5. Entries whose camera is gone
// are skipped along with their times.
void BlendListCamera::UpdatePose(float deltaTime) {
  m_elapsed += deltaTime;
  std::vector<const Instruction*> live;
  for (const auto& in : instructions)
    if (VirtualCameraBase* c = in.camera.Get()) {
      // Every child is updated, shown or not, so both ends of a blend are current.
      c->UpdatePose(deltaTime);
      live.push_back(&in);
    }
  if (live.empty()) {
    m_pose = {transform().position(), transform().rotation(), m_pose.fieldOfView};
    return;
  }
  float start = 0.0f;
  for (size_t i = 0; i < live.size(); ++i) {
    const CameraPose& here = live[i]->camera->Pose();
    float holdEnd = start + std::max(0.0f, live[i]->hold);
    // The last entry ignores its hold, so the loop always returns from inside.
    if (i + 1 == live.size() || m_elapsed < holdEnd) {
      m_pose = here;
      return;
    }
    float blend = std::max(0.0f, live[i + 1]->blend);
    if (m_elapsed < holdEnd + blend) {
      float w = CameraBlend{style, blend}.Weight(m_elapsed - holdEnd);
      m_pose = Mix(here, live[i + 1]->camera->Pose(), w);
      return;
    }
    start = holdEnd + blend;
  }
}

// ---------------------------------------------------------------- target group

void TargetGroup::OnEnable() {
  auto& groups = world().System<CameraBrain>().m_groups;
  // Dropping this group's earlier entry keeps it listed once however often it is enabled.
  std::erase_if(groups, [this](const Handle<TargetGroup>& g) { return !g || g.Get() == this; });
  groups.emplace_back(*this);
}

void TargetGroup::AddMember(Transform& target, float weight, float radius) {
  members.push_back({Handle<Transform>(target), weight, radius});
}

// Removes every entry for the target, since adding does not check for duplicates.
void TargetGroup::RemoveMember(const Transform& target) {
  std::erase_if(members, [&](const Member& m) { return m.target.Get() == &target; });
}

bool TargetGroup::IsEmpty() const {
  return std::none_of(members.begin(), members.end(), [](const Member& m) { return m.target && m.weight > 0.0f; });
}

// Weights 1 and 3 at x 0 and 4 give 12 / 4 = 3. Skipping weights of zero or less keeps the total
// positive once a member counts.
Vector3 TargetGroup::Center() const {
  Vector3 sum{0.0f};
  float total = 0.0f;
  for (const auto& m : members)
    if (m.target && m.weight > 0.0f) {
      sum += m.target->position() * m.weight;
      total += m.weight;
    }
  return total > 0.0f ? sum / total : transform().position();
}

float TargetGroup::Radius() const {
  Vector3 c = Center();
  float r = 0.0f;
  for (const auto& m : members)
    if (m.target && m.weight > 0.0f) r = std::max(r, Math::Distance(c, m.target->position()) + std::max(0.0f, m.radius));
  return r;
}

// ---------------------------------------------------------------- impulses

void ImpulseSource::GenerateImpulse() { GenerateImpulse(defaultVelocity); }

void ImpulseSource::GenerateImpulse(Vector3 velocity) {
  // The brain divides by the duration, so it must be positive.
  if (!(duration > 0.0f)) return;
  world().System<CameraBrain>().AddImpulse({velocity * amplitude, duration, frequency, 0.0f});
}

// ---------------------------------------------------------------- brain

CameraBrain::CameraBrain(World& world) {
  // The hook captures `this`, so the brain must stay at the same address while the hook can run.
  world.AddPhaseHook(FramePhase::AfterLate, [this, &world] {
    Step(ignoreTimeScale ? world.unscaledDeltaTime() : world.deltaTime());
  });
}

CameraBrain& CameraBrain::Current() { return World::Current().System<CameraBrain>(); }

void CameraBrain::Activated(VirtualCameraBase& camera) {
  // Enabling again replaces the old entry with a newer number, which wins ties of priority.
  std::erase_if(m_cameras, [&](const Entry& e) { return !e.camera || e.camera.Get() == &camera; });
  m_cameras.push_back({Handle<VirtualCameraBase>(camera), m_nextActivation++});
}

VirtualCameraBase* CameraBrain::Choose() {
  std::erase_if(m_cameras, [](const Entry& e) { return !e.camera; });
  VirtualCameraBase* best = nullptr;
  uint64_t bestActivation = 0;
  for (const auto& e : m_cameras) {
    VirtualCameraBase* c = e.camera.Get();
    if (!c->isActiveAndEnabled() || DrivenByBlendList(*c)) continue;
    if (!best || c->priority > best->priority || (c->priority == best->priority && e.activation > bestActivation)) {
      best = c;
      bestActivation = e.activation;
    }
  }
  return best;
}

void CameraBrain::Step(float deltaTime) {
  std::erase_if(m_groups, [](const Handle<TargetGroup>& g) { return !g; });
  for (const auto& g : m_groups)
    if (g->isActiveAndEnabled()) g->transform().SetPosition(g->Center());

  VirtualCameraBase* best = Choose();
  // A blend needs a camera live in the previous step; after a gap the new one cuts in.
  bool wasLive = m_liveLastFrame;
  m_liveLastFrame = best != nullptr;
  if (best != m_active.Get()) {
    m_blend = defaultBlend;
    m_blending = best && m_hasOutput && wasLive && m_blend.Weight(0.0f) < 1.0f;
    // Starting from the last output, not the old camera's pose, avoids a jump when a switch
    // interrupts a running blend.
    m_blendFrom = m_output;
    m_blendElapsed = 0.0f;
    m_active = best;
    // The list may have been enabled long before it was chosen.
    if (auto* list = dynamic_cast<BlendListCamera*>(best)) list->m_elapsed = 0.0f;
  }

  Vector3 shake{0.0f};
  for (auto& i : m_impulses) {
    i.elapsed += deltaTime;
    float fade = 1.0f - Math::Clamp01(i.elapsed / i.duration);
    // With the default source values, 0.05 s in, fade is 0.75 and the sine is -1, so the -0.25 on
    // y becomes about +0.19.
    shake += i.velocity * (fade * std::sin(2.0f * kPi * i.frequency * i.elapsed));
  }
  // The fade has reached zero by now, so removal causes no jump. Shakes age and expire even with
  // no live camera.
  std::erase_if(m_impulses, [](const Impulse& i) { return i.elapsed >= i.duration; });

  if (!best) {
    m_blending = false;
    return;
  }
  best->UpdatePose(deltaTime);
  CameraPose pose = best->Pose();
  if (m_blending) {
    m_blendElapsed += deltaTime;
    // The target pose is fresh each frame, so the blend closes in on a moving camera.
    pose = Mix(m_blendFrom, pose, m_blend.Weight(m_blendElapsed));
    if (m_blendElapsed >= m_blend.time) m_blending = false;
  }
  m_output = pose;
  m_hasOutput = true;
  if (Camera* cam = Camera::main()) {
    // Shake is added only here; in the stored output it would leak into later blends.
    cam->transform().SetPositionAndRotation(pose.position + shake, pose.rotation);
    cam->fieldOfView = pose.fieldOfView;
  }
}

}  // namespace Orv::Engine
