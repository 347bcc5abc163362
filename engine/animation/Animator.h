#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orv::Engine {

class World;
class Animator;

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
  template <class V>
  void Fields(V& v) {
    v("name", name); v("type", type); v("defaultFloat", defaultFloat); v("defaultInt", defaultInt);
    v("defaultBool", defaultBool);
  }
};

// An event on a state's clip: at `time` (normalized, 0..1) the named handler is called on the
// object's components with the argument.
struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  MessageArg arg;
};

// One key of an animation curve: at `time` (normalized, 0..1) the property has `value` (one to
// four numbers: a scale may give one for all axes).
struct CurveKey {
  float time = 0.0f;
  std::vector<float> value;
  template <class V>
  void Fields(V& v) { v("time", time); v("value", value); }
};

// A property that a state's clip drives while the state plays: "scale" (the transform's local
// scale), "alpha" (the canvas group's, else the image's or label's colour alpha), "color" (the
// image's or label's colour), "position" (the anchored position, or the local x and y without a
// rectangle) or "fill" (the image's fill amount), on the animator's object or the child at `path`
// ("Panel/Icon"). Values go straight between keys and hold before the first and after the last.
struct AnimationCurve {
  std::string path;
  std::string property;
  std::vector<CurveKey> keys;
  template <class V>
  void Fields(V& v) { v("path", path); v("property", property); v("keys", keys); }
  // The value at normalized time t; the components a key does not give are 0 (a single scale
  // value stands for all three axes).
  Vector4 Evaluate(float t) const;
  static bool IsKnownProperty(std::string_view name);
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // clip seconds; 0 completes on its first frame
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;
  // Names of registered state hooks made for every animator that plays this controller.
  std::vector<std::string> hooks;
  std::vector<AnimationCurve> curves = {};
};

enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
  template <class V>
  void Fields(V& v) { v("parameter", parameter); v("mode", mode); v("threshold", threshold); }
};

// From a state (empty `from`: from any state) to another, when every condition holds and, with
// hasExitTime, once the state's normalized time reached exitTime (1: the clip's end).
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  template <class V>
  void Fields(V& v) {
    v("from", from); v("to", to); v("conditions", conditions); v("hasExitTime", hasExitTime); v("exitTime", exitTime);
  }
};

// A data-driven animator graph: parameters, states with clip length and events, transitions.
class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state

  // A clip shorter than this (other than 0, which completes at once) is taken as this long.
  static constexpr float kMinClipLength = 1.0f / 1024.0f;
  // Playback speeds of a state beyond this are taken as this.
  static constexpr float kMaxSpeed = 1000.0f;

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;
  // Problems that make the graph unplayable or partly dead (unknown states, parameters, hooks)
  // or its numbers unsound (not finite, a clip too short, a threshold beyond its parameter's
  // range).
  std::vector<std::string> Validate() const;

  void Read(JsonReader& r) override;
  Json Write() const override;

 private:
  // Validate's checks; on a controller that may change, unsound numbers are also made sound.
  template <class Self>
  static std::vector<std::string> Inspect(Self& controller);
};

// What a state hook is told about the state.
struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;
  float length = 0.0f;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

// Code attached to states by name: told when its state is entered, on each frame in it and when
// it is left. Each animator gets its own instances.
class AnimatorStateHook {
 public:
  virtual ~AnimatorStateHook() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  // The animator was disabled (or its object deactivated or destroyed); every hook is told,
  // whether its state was playing or not.
  virtual void OnDisable(Animator&) {}

  using Factory = std::function<std::unique_ptr<AnimatorStateHook>()>;
  template <class T>
  static void Register(const std::string& name) {
    Factories()[name] = [] { return std::unique_ptr<AnimatorStateHook>(new T()); };
  }
  // A hook made by `factory` (for hooks that carry settings of their own).
  static void Register(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }
  static bool IsRegistered(std::string_view name);
  static std::unique_ptr<AnimatorStateHook> Create(std::string_view name);

 private:
  static std::map<std::string, Factory, std::less<>>& Factories();
};

// Plays an AnimatorController on its object. It advances in the AfterUpdate phase on scaled frame
// time (or unscaled, for interfaces that animate while the game is paused) and fires the clip's
// events there. Disabling resets it; enabling starts again from the default state with the
// parameters at their defaults.
class Animator : public Component {
 public:
  // A looping clip that passes more often within one frame fires the events of its last passes
  // only, so that a very short clip cannot stall the frame.
  static constexpr int kMaxEventPassesPerFrame = 64;

  Animator() { DoesNotStep(); }
  enum class UpdateMode { Normal, UnscaledTime };
  UpdateMode updateMode = UpdateMode::Normal;
  float speed = 1.0f;

  const AnimatorController* controller() const { return m_controller; }
  // Swaps the controller: the new one starts from its default state with default parameters.
  void SetController(const AnimatorController* controller);
  // Has a controller and is live.
  bool isInitialized() const { return m_controller && m_initialized; }

  bool HasParameter(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // Jumps to a state (its enter hooks run at the next advance). A state entered by a transition
  // runs its enter hooks at once and its clip from the next frame.
  void Play(std::string_view state, float normalizedTime = 0.0f);

  // Advances by `dt` seconds: events, state hooks, then at most one transition.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    AnimatorParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  Value* Param(std::string_view name, AnimatorParameterType type);
  const Value* Param(std::string_view name, AnimatorParameterType type) const;
  void Reset();
  void Enter(const AnimatorState* state, float normalizedTime);
  void RunHooks(const AnimatorState& state, int which);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void FireEvents(const AnimatorState& state, float from, float to, bool includeFrom);
  void ApplyCurves(const AnimatorState& state);
  AnimatorStateInfo Info(const AnimatorState& state) const;

  const AnimatorController* m_controller = nullptr;
  bool m_initialized = false;
  std::map<std::string, Value, std::less<>> m_params;
  const AnimatorState* m_state = nullptr;
  float m_time = 0.0f;  // normalized; the whole part counts finished loops
  bool m_enterPending = false;  // enter hooks not run yet
  bool m_fresh = false;         // not advanced yet: events at the start time are due
  std::map<std::string, std::vector<std::unique_ptr<AnimatorStateHook>>, std::less<>> m_hooks;
  mutable std::set<std::string, std::less<>> m_warned;
};

// Steps every live animator of a world once per frame, in creation order.
class AnimatorSystem {
 public:
  explicit AnimatorSystem(World& world);
  void Add(Animator& a);
  void Remove(Animator& a);

 private:
  void Step(World& world);
  std::vector<Handle<Animator>> m_animators;
};

}  // namespace Orv::Engine
