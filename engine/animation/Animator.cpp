/*
 * Loads, checks and plays animation state machines. A controller asset holds states, transitions
 * and parameters; loading it repairs bad numbers and reports the problems found. Each enabled
 * Animator joins its world's AnimatorSystem, which advances the animators once a frame in order of
 * creation. An advance moves the clip time, applies curves, fires events, runs state hooks and
 * then takes at most one transition. Hooks and event handlers are outside code that may destroy,
 * disable or redirect the animator, so the playing code checks itself again after calling them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Orv::Engine {

// ---------------------------------------------------------------- controller asset

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  // The first state of a name wins, so a later duplicate cannot be reached by name. The pointer
  // leads into the vector and is good until the states change.
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

std::vector<std::string> AnimatorController::Validate() const { return Inspect(*this); }

// One body for two jobs, chosen by the constness of Self: Validate passes a const controller and
// gets a report, while Read passes a mutable one, which is repaired as well.
template <class Self>
std::vector<std::string> AnimatorController::Inspect(Self& c) {
  constexpr bool kRepair = !std::is_const_v<Self>;
  std::vector<std::string> problems;
  std::string where = "animator controller '" + c.name + "'";
  // Reports a bad number and, when repairing, replaces it with `sound`. Callers keep the result of
  // a first check in a bool where a second check follows, because the repair changes the value in
  // between.
  auto number = [&](auto& value, float sound, bool ok, const std::string& what) {
    if (ok) return;
    problems.push_back(where + ": " + what);
    if constexpr (kRepair) value = sound;
  };
  if (c.states.empty()) problems.push_back(where + " has no states");
  if (!c.defaultState.empty() && !c.FindState(c.defaultState))
    problems.push_back(where + ": default state '" + c.defaultState + "' does not exist");
  for (auto& p : c.parameters) {
    if (static_cast<int>(p.type) < 0 || static_cast<int>(p.type) > static_cast<int>(AnimatorParameterType::Trigger))
      problems.push_back(where + ": parameter '" + p.name + "' has the unknown type " +
                         std::to_string(static_cast<int>(p.type)));
    number(p.defaultFloat, 0.0f, std::isfinite(p.defaultFloat), "parameter '" + p.name + "' has a default that is not a number");
  }
  for (auto& s : c.states) {
    std::string state = "state '" + s.name + "'";
    // Zero is allowed and means a clip that is at its end at once. A length of -2 becomes 1; a
    // tiny positive one is raised to kMinClipLength, since Advance divides by it.
    const bool lengthOk = std::isfinite(s.length) && s.length >= 0.0f;
    number(s.length, 1.0f, lengthOk, state + " has a length that is not 0 or more");
    if (lengthOk)
      number(s.length, kMinClipLength, s.length == 0.0f || s.length >= kMinClipLength,
             state + " is shorter than " + std::to_string(kMinClipLength) + " s");
    // Negative speeds pass, down to -kMaxSpeed. The clamp is skipped for a speed that is not
    // finite, which has already been replaced by 1.
    const bool speedOk = std::isfinite(s.speed);
    number(s.speed, 1.0f, speedOk, state + " has a speed that is not a number");
    if (speedOk)
      number(s.speed, std::clamp(s.speed, -kMaxSpeed, kMaxSpeed), std::fabs(s.speed) <= kMaxSpeed,
             state + " plays faster than " + std::to_string(static_cast<int>(kMaxSpeed)) + " times");
    for (auto& e : s.events) {
      number(e.time, 0.0f, std::isfinite(e.time), state + ": event '" + e.function + "' has a time that is not a number");
      if (auto* f = std::get_if<float>(&e.arg))
        number(*f, 0.0f, std::isfinite(*f), state + ": event '" + e.function + "' has an argument that is not a number");
    }
    // Hooks have to be registered before a controller is loaded, or they are reported here as
    // unknown.
    for (const auto& h : s.hooks)
      if (!AnimatorStateHook::IsRegistered(h))
        problems.push_back(where + ": " + state + " names the unknown state hook '" + h + "'");
    for (const auto& curve : s.curves) {
      if (!AnimationCurve::IsKnownProperty(curve.property))
        problems.push_back(where + ": " + state + " animates the unknown property '" + curve.property + "'");
      // The negated comparison also catches times that are not numbers, for which >= is false. One
      // report per curve is enough, hence the break.
      for (std::size_t k = 1; k < curve.keys.size(); ++k)
        if (!(curve.keys[k].time >= curve.keys[k - 1].time)) {
          problems.push_back(where + ": " + state + ": the keys of its '" + curve.property +
                             "' curve are not in time order");
          break;
        }
    }
  }
  for (auto& t : c.transitions) {
    // An empty `from` is valid and stands for any state.
    if (!t.from.empty() && !c.FindState(t.from))
      problems.push_back(where + ": a transition starts at the unknown state '" + t.from + "'");
    if (!c.FindState(t.to)) problems.push_back(where + ": a transition leads to the unknown state '" + t.to + "'");
    number(t.exitTime, 1.0f, std::isfinite(t.exitTime), "a transition to '" + t.to + "' has an exit time that is not a number");
    for (auto& cond : t.conditions) {
      std::string test = "a transition to '" + t.to + "' tests '" + cond.parameter + "'";
      const AnimatorParameter* p = c.FindParameter(cond.parameter);
      if (!p) problems.push_back(where + ": a transition to '" + t.to + "' tests the unknown parameter '" + cond.parameter + "'");
      if (static_cast<int>(cond.mode) < 0 || static_cast<int>(cond.mode) > static_cast<int>(ConditionMode::NotEqual))
        problems.push_back(where + ": " + test + " with the unknown mode " + std::to_string(static_cast<int>(cond.mode)));
      // Taken before the repair, so that a threshold that is not finite is reported once and not
      // again by the range check.
      const bool finite = std::isfinite(cond.threshold);
      number(cond.threshold, 0.0f, finite, test + " against a threshold that is not a number");
      // An int parameter never leaves the int range; a threshold beyond it could not be compared.
      constexpr float kIntLimit = 2147483648.0f;  // 2^31
      if (finite && p && p->type == AnimatorParameterType::Int)
        number(cond.threshold, std::clamp(cond.threshold, -kIntLimit, kIntLimit),
               cond.threshold >= -kIntLimit && cond.threshold <= kIntLimit,
               test + " against " + std::to_string(cond.threshold) + ", beyond the range of an int");
    }
  }
  return problems;
}

namespace {
// Events carry an argument that is one of nothing, a whole number, a number or a text.
struct EventRecord {
  float time = 0.0f;
  std::string function;
  // At most one of the three is filled when Write makes the record. Should data give several, Read
  // prefers the whole number, then the number, then the text.
  std::optional<int> intArg;
  std::optional<float> floatArg;
  std::optional<std::string> stringArg;
  template <class V>
  void Fields(V& v) {
    v("time", time); v("function", function); v("int", intArg); v("float", floatArg); v("string", stringArg);
  }
};
// The form of a state in the data. It differs from AnimatorState in its events, whose variant
// argument is split into separate fields; Read and Write convert between the two.
struct StateRecord {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  float speed = 1.0f;
  std::vector<EventRecord> events;
  std::vector<std::string> hooks;
  std::vector<AnimationCurve> curves;
  template <class V>
  void Fields(V& v) {
    v("name", name); v("length", length); v("loop", loop); v("speed", speed); v("events", events); v("hooks", hooks);
    v("curves", curves);
  }
};

// Missing components become 0 and those past the fourth are ignored.
Vector4 KeyValue(const CurveKey& k) {
  Vector4 v(0.0f);
  for (std::size_t i = 0; i < k.value.size() && i < 4; ++i) v[static_cast<int>(i)] = k.value[i];
  return v;
}
}  // namespace

// Keep this list in step with the branches of ApplyCurves: a name accepted here without a branch
// there would animate nothing and give no warning.
bool AnimationCurve::IsKnownProperty(std::string_view name) {
  return name == "scale" || name == "alpha" || name == "color" || name == "position" || name == "fill";
}

// Blends linearly between the two keys around t and holds the first and last values outside them.
// With keys of 0 at time 0.2 and 1 at 0.6, t 0.3 gives 0.25. Two keys at the same time make a
// jump: at that time the first still counts, just after it the blend starts from the second.
Vector4 AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return Vector4(0.0f);
  // A scale key with one number is uniform: 1.2 becomes 1.2 on x, y and z. Both ends of a blend
  // pass through here, so one-number and three-number keys can be mixed.
  auto single = [&](const CurveKey& k) {
    Vector4 v = KeyValue(k);
    return property == "scale" && k.value.size() == 1 ? Vector4(v.x, v.x, v.x, 0.0f) : v;
  };
  // Written as a negation so that a t that is not a number also ends at the first key.
  if (!(t > keys.front().time)) return single(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    float span = keys[i].time - keys[i - 1].time;
    float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
    return single(keys[i - 1]) + (single(keys[i]) - single(keys[i - 1])) * f;
  }
  return single(keys.back());
}

void AnimatorController::Read(JsonReader& r) {
  r("parameters", parameters);
  r("transitions", transitions);
  r("defaultState", defaultState);
  std::vector<StateRecord> records;
  r("states", records);
  // Pointers to the old states, such as an Animator's current state, do not survive this.
  states.clear();
  for (auto& rec : records) {
    AnimatorState s{rec.name, rec.length, rec.loop, rec.speed, {}, rec.hooks, rec.curves};
    for (auto& e : rec.events) {
      MessageArg arg;
      if (e.intArg) arg = *e.intArg;
      else if (e.floatArg) arg = *e.floatArg;
      else if (e.stringArg) arg = *e.stringArg;
      s.events.push_back({e.time, e.function, arg});
    }
    states.push_back(std::move(s));
  }
  // Runs last, because the default state and the transitions can be checked only once the states
  // are in place. Problems go into the reader's errors; bad numbers are already repaired by then,
  // while unknown names stay as they are.
  for (auto& problem : Inspect(*this)) r.errors().push_back(problem);
}

Json AnimatorController::Write() const {
  RecordIo::Writer w;
  w("parameters", parameters);
  w("transitions", transitions);
  w("defaultState", defaultState);
  std::vector<StateRecord> records;
  for (const auto& s : states) {
    StateRecord rec{s.name, s.length, s.loop, s.speed, {}, s.hooks, s.curves};
    for (const auto& e : s.events) {
      // The argument fields start empty, so an event without an argument sets none of them.
      EventRecord er{e.time, e.function, {}, {}, {}};
      if (auto* i = std::get_if<int>(&e.arg)) er.intArg = *i;
      else if (auto* f = std::get_if<float>(&e.arg)) er.floatArg = *f;
      else if (auto* t = std::get_if<std::string>(&e.arg)) er.stringArg = *t;
      rec.events.push_back(er);
    }
    records.push_back(std::move(rec));
  }
  w("states", records);
  // A member of a local object is not moved by a plain return, so the move is spelled out to spare
  // a copy of the whole tree.
  return std::move(w.out);
}

// ---------------------------------------------------------------- state hooks

std::map<std::string, AnimatorStateHook::Factory, std::less<>>& AnimatorStateHook::Factories() {
  // Built on first use, so hooks can register from static initializers in other source files,
  // whose order is not fixed.
  static std::map<std::string, Factory, std::less<>> map;
  return map;
}
bool AnimatorStateHook::IsRegistered(std::string_view name) { return Factories().contains(name); }
std::unique_ptr<AnimatorStateHook> AnimatorStateHook::Create(std::string_view name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second();
}

// ---------------------------------------------------------------- animator

namespace {
const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  // Reached for a type number outside the enum, which loading reports but does not replace.
  return "?";
}
}  // namespace

// Makes a separate set of hook objects for this animator, so hooks may keep data of their own. The
// previous hooks are dropped without an exit call. Unknown names are logged and left out.
void Animator::SetController(const AnimatorController* controller) {
  m_controller = controller;
  m_hooks.clear();
  if (controller)
    for (const auto& s : controller->states)
      for (const auto& h : s.hooks) {
        if (auto made = AnimatorStateHook::Create(h)) m_hooks[s.name].push_back(std::move(made));
        else Log::Error("Animator of '" + gameObject().name() + "': state '" + s.name + "' of '" + controller->name +
                        "' names the unknown state hook '" + h + "'");
      }
  Reset();
}

// Puts parameters back to their defaults and chooses the start state, without calling hooks: the
// enter hooks wait for the next Advance.
void Animator::Reset() {
  m_params.clear();
  m_state = nullptr;
  m_time = 0.0f;
  m_enterPending = false;
  if (!m_controller) return;
  for (const auto& p : m_controller->parameters) {
    Value v{p.type};
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // Triggers share this field with bools but start unset, whatever the data's default says.
    v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    m_params.emplace(p.name, v);
  }
  const AnimatorState* start = m_controller->defaultState.empty() ? nullptr : m_controller->FindState(m_controller->defaultState);
  // An empty or unknown default state falls back to the first one in the list.
  if (!start && !m_controller->states.empty()) start = &m_controller->states.front();
  m_state = start;
  m_enterPending = m_fresh = start != nullptr;
}

// Enabling starts over: parameter values set while the animator was disabled are lost in the
// Reset.
void Animator::OnEnable() {
  m_initialized = true;
  Reset();
  world().System<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
  m_initialized = false;
  world().System<AnimatorSystem>().Remove(*this);
  // The hooks of all states are told, not just those of the current one, and a hook that throws a
  // standard exception does not keep the others from being told.
  for (auto& [state, hooks] : m_hooks)
    for (auto& h : hooks) {
      try {
        h->OnDisable(*this);
      } catch (const std::exception& e) {
        Log::Error("State hook of '" + gameObject().name() + "' in state '" + state + "' threw when disabled: " + e.what());
      }
    }
}

Animator::Value* Animator::Param(std::string_view name, AnimatorParameterType type) {
  // The lookup lives in the const overload. Casting const away is sound here because this animator
  // is not const.
  return const_cast<Value*>(std::as_const(*this).Param(name, type));
}

// A parameter of another type counts as missing. The null result turns setters into no-ops and
// makes getters return false or 0; the warning comes once per name, so a call made each frame does
// not flood the log.
const Animator::Value* Animator::Param(std::string_view name, AnimatorParameterType type) const {
  auto it = m_params.find(name);
  if (it != m_params.end() && it->second.type == type) return &it->second;
  if (m_controller && m_warned.insert(std::string(name)).second)
    Log::Warning("Animator of '" + gameObject().name() + "': controller '" + m_controller->name + "' has no " +
                 TypeName(type) + " parameter '" + std::string(name) + "'");
  return nullptr;
}

// Looks at the name alone, whatever the type, and does not warn, so it suits a test before
// setting.
bool Animator::HasParameter(std::string_view name) const { return m_params.contains(name); }
void Animator::SetBool(std::string_view n, bool v) { if (auto* p = Param(n, AnimatorParameterType::Bool)) p->b = v; }
bool Animator::GetBool(std::string_view n) const { auto* p = Param(n, AnimatorParameterType::Bool); return p && p->b; }
void Animator::SetInteger(std::string_view n, int v) { if (auto* p = Param(n, AnimatorParameterType::Int)) p->i = v; }
int Animator::GetInteger(std::string_view n) const { auto* p = Param(n, AnimatorParameterType::Int); return p ? p->i : 0; }
void Animator::SetFloat(std::string_view n, float v) { if (auto* p = Param(n, AnimatorParameterType::Float)) p->f = v; }
float Animator::GetFloat(std::string_view n) const { auto* p = Param(n, AnimatorParameterType::Float); return p ? p->f : 0.0f; }
// Stays set until a transition that tests it is taken or ResetTrigger clears it, so it can wait
// over several frames.
void Animator::SetTrigger(std::string_view n) { if (auto* p = Param(n, AnimatorParameterType::Trigger)) p->b = true; }
void Animator::ResetTrigger(std::string_view n) { if (auto* p = Param(n, AnimatorParameterType::Trigger)) p->b = false; }

// m_time counts clip lengths, not seconds: 1 is the end of the first pass, and 2.5 is halfway
// through the third.
AnimatorStateInfo Animator::Info(const AnimatorState& s) const { return {s.name, m_time, s.length, s.loop}; }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  return m_state && isInitialized() ? Info(*m_state) : AnimatorStateInfo{};
}

// Switches at once but leaves the enter hooks to the next Advance. Exit hooks run only if the old
// state was really entered, so two calls in one frame do not produce an exit without an enter.
// Playing the current state restarts it.
void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorState* s = m_controller ? m_controller->FindState(state) : nullptr;
  if (!s) {
    Log::Error("Animator of '" + gameObject().name() + "' cannot play the unknown state '" + std::string(state) + "'");
    return;
  }
  if (m_state && !m_enterPending) RunHooks(*m_state, 2);
  m_state = s;
  m_time = normalizedTime;
  m_enterPending = m_fresh = true;
}

// `which` is 0 for enter, 1 for update and 2 for exit. All hooks of one call get the same info,
// taken before the first of them runs.
void Animator::RunHooks(const AnimatorState& state, int which) {
  auto it = m_hooks.find(state.name);
  if (it == m_hooks.end()) return;
  AnimatorStateInfo info = Info(state);
  Handle<Animator> self(this);
  for (auto& h : it->second) {
    if (!self || m_controller == nullptr) return;  // a hook may destroy or swap us
    try {
      if (which == 0) h->OnStateEnter(*this, info, 0);
      else if (which == 1) h->OnStateUpdate(*this, info, 0);
      else h->OnStateExit(*this, info, 0);
    } catch (const std::exception& e) {
      Log::Error("State hook of '" + gameObject().name() + "' in state '" + state.name + "' threw: " + e.what());
    }
  }
}

// Used for transitions; `state` must not be null. Unlike Play, it runs the enter hooks at once.
// The old state's exit hooks see the old state and time, since both are replaced afterwards.
void Animator::Enter(const AnimatorState* state, float normalizedTime) {
  Handle<Animator> self(this);
  if (m_state) RunHooks(*m_state, 2);
  if (!self) return;
  m_state = state;
  m_time = normalizedTime;
  m_enterPending = false;
  m_fresh = true;
  RunHooks(*state, 0);
}

// All conditions must hold, so an empty list passes. An unknown parameter fails the transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    auto it = m_params.find(c.parameter);
    if (it == m_params.end()) return false;
    const Value& v = it->second;
    float x = v.type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v.b; break;
      case ConditionMode::IfNot: ok = !v.b; break;
      case ConditionMode::Greater: ok = x > c.threshold; break;
      case ConditionMode::Less: ok = x < c.threshold; break;
      // Equality is for int parameters and compares whole numbers: a threshold of 2147483648
      // saturates to the largest int, 2147483647. For other types both Equals and NotEqual are
      // false, so they are not opposites there.
      case ConditionMode::Equals: ok = v.type == AnimatorParameterType::Int && v.i == Math::SaturateCast<int>(c.threshold); break;
      case ConditionMode::NotEqual: ok = v.type == AnimatorParameterType::Int && v.i != Math::SaturateCast<int>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Fires events in the span after `from` up to and including `to`, both in clip lengths, so an
// event on the border of two frames fires once. `includeFrom` admits events right at the start of
// a new state. When time runs backwards nothing fires. A looping clip going from 0.9 to 2.1 fires
// an event of time 0.05 at 1.05 and 2.05.
void Animator::FireEvents(const AnimatorState& state, float from, float to, bool includeFrom) {
  if (state.events.empty() || !(to >= from) || !std::isfinite(to)) return;
  Handle<Animator> self(this);
  // Looping clips fire their events on every pass; the others on the first one only. Passes are
  // counted in double: a float time can hold more of them than an int.
  double firstPass = std::max(0.0, std::floor(static_cast<double>(from)));
  double lastPass = state.loop ? std::floor(static_cast<double>(to)) : 0.0;
  // A clip that does not loop has only pass 0, so once `from` has reached 1 there is nothing left
  // to fire.
  if (lastPass < firstPass) return;
  if (lastPass - firstPass >= kMaxEventPassesPerFrame) {
    if (m_warned.insert("passes of " + state.name).second)
      Log::Warning("Animator of '" + gameObject().name() + "': state '" + state.name + "' of '" + m_controller->name +
                   "' loops more than " + std::to_string(kMaxEventPassesPerFrame) +
                   " times in a frame; only the events of its last passes fire");
    // The minus 1 counts the last pass itself, which leaves exactly kMaxEventPassesPerFrame
    // passes.
    firstPass = lastPass - (kMaxEventPassesPerFrame - 1);
  }
  const int passes = static_cast<int>(lastPass - firstPass) + 1;
  for (int k = 0; k < passes; ++k) {
    const double pass = firstPass + k;
    for (const auto& e : state.events) {
      float at = static_cast<float>(pass) + e.time;
      bool due = (at > from || (includeFrom && at == from)) && at <= to;
      if (!due) continue;
      // Tested before each event that is due, as the handler of the one before may have ended this
      // state.
      if (!self || m_state != &state) return;  // a handler swapped or destroyed us
      GameObject& go = gameObject();
      bool handled = false;
      for (auto* c : go.GetComponents<Component>())
        if (c->HasMessage(e.function)) handled = true;
      if (!handled) {
        Log::Warning("Animation event '" + e.function + "' of state '" + state.name + "' on '" + go.name() +
                     "' has no receiver");
        continue;
      }
      try {
        go.SendMessage(e.function, e.arg);
      } catch (const std::exception& ex) {
        Log::Error("Animation event '" + e.function + "' on '" + go.name() + "' threw: " + ex.what());
      }
    }
  }
}

// Moves the animator on by one frame. After each call into hooks or handlers it checks that it
// still exists, is enabled and is in the same state; otherwise the rest of the frame is dropped.
void Animator::Advance(float dt) {
  if (!isInitialized() || !m_state) return;
  Handle<Animator> self(this);
  const AnimatorState* state = m_state;
  if (m_enterPending) {
    // Cleared before the hooks run, so that a Play from an enter hook can set it again for the
    // next frame.
    m_enterPending = false;
    RunHooks(*state, 0);
    if (!self || m_state != state || !isInitialized()) return;
  }
  bool fresh = m_fresh;
  m_fresh = false;
  float from = m_time;
  float step = dt * speed * state->speed;
  // A 2 second clip at state speed 1.5 gains 0.15 / 2 = 0.075 in a 0.1 second frame. The time is
  // not wrapped, so an exit time of 2.5 waits for two and a half passes. A clip of length 0 goes
  // straight to 1, its end.
  if (state->length > 0.0f) m_time += step / state->length;
  else m_time = std::max(m_time, 1.0f);
  // Applied before the events, so handlers see the pose of this frame.
  ApplyCurves(*state);
  FireEvents(*state, from, m_time, fresh);
  if (!self || m_state != state || !isInitialized()) return;
  RunHooks(*state, 1);
  if (!self || m_state != state || !isInitialized()) return;
  // The list order is the priority: the first transition that passes is taken.
  for (const auto& t : m_controller->transitions) {
    if (!t.from.empty() && t.from != state->name) continue;
    if (t.from.empty() && t.to == state->name) continue;  // from-any does not re-enter itself
    if (t.hasExitTime && m_time < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    const AnimatorState* next = m_controller->FindState(t.to);
    if (!next) continue;
    // Only the taken transition uses up its triggers; those tested by the others stay set. They
    // are cleared before Enter, so a hook that sets one again keeps it.
    for (const auto& c : t.conditions)
      if (auto it = m_params.find(c.parameter); it != m_params.end() && it->second.type == AnimatorParameterType::Trigger)
        it->second.b = false;
    Enter(next, 0.0f);
    // Hooks run by Enter may have swapped the controller, so the loop must not go on over its
    // transitions.
    return;
  }
}

void Animator::ApplyCurves(const AnimatorState& state) {
  if (state.curves.empty()) return;
  // Where the clip is: looping clips wrap, others hold at their end.
  float t = state.loop ? m_time - std::floor(m_time) : std::min(m_time, 1.0f);
  // Needed for looping clips of length 0: their time of 1 would wrap to 0 and show the first key
  // instead of the end.
  if (state.length <= 0.0f) t = 1.0f;
  for (const AnimationCurve& curve : state.curves) {
    if (curve.keys.empty()) continue;
    // An empty path means the animator's own object; others are looked up from its transform on
    // each frame.
    Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
    if (!target) {
      // The prefix keeps these entries apart from the parameter names kept in the same set.
      if (m_warned.insert("curve:" + curve.path).second)
        Log::Warning("Animator of '" + gameObject().name() + "': no child '" + curve.path + "' for its '" +
                     curve.property + "' curve");
      continue;
    }
    // A position curve drives x and y only: a RectTransform takes them as its anchored position, a
    // plain transform keeps its own z.
    const Vector4 v = curve.Evaluate(t);
    GameObject& go = target->gameObject();
    auto* image = go.GetComponent<Image>();
    auto* label = go.GetComponent<Label>();
    if (curve.property == "scale") {
      target->SetLocalScale(Vector3(v));
    } else if (curve.property == "position") {
      if (auto* rt = go.GetComponent<RectTransform>()) rt->SetAnchoredPosition({v.x, v.y});
      else target->SetLocalPosition({v.x, v.y, target->localPosition().z});
    } else if (curve.property == "fill") {
      if (image) image->SetFillAmount(v.x);
    } else if (curve.property == "color") {
      if (image) image->color = v;
      if (label) label->color = v;
    } else if (curve.property == "alpha") {
      // A CanvasGroup takes the alpha if there is one; otherwise the object's own image and label
      // get it, with their other colour components unchanged.
      if (auto* group = go.GetComponent<CanvasGroup>()) group->alpha = v.x;
      else {
        if (image) image->color.w = v.x;
        if (label) label->color.w = v.x;
      }
    }
  }
}

// ---------------------------------------------------------------- system

AnimatorSystem::AnimatorSystem(World& world) {
  // Runs after the update phase, so parameters set by components during Update count in the same
  // frame.
  world.AddPhaseHook(FramePhase::AfterUpdate, [this, &world] { Step(world); });
}

// Keeps the list sorted by creation index, so the order does not depend on when animators were
// enabled: with 3 and 7 present, 5 goes in before 7. Adding one twice has no effect.
void AnimatorSystem::Add(Animator& a) {
  Handle<Animator> h(&a);
  if (std::find(m_animators.begin(), m_animators.end(), h) != m_animators.end()) return;
  auto at = std::find_if(m_animators.begin(), m_animators.end(),
                         [&](const Handle<Animator>& x) { return x && x->CreationIndex() > a.CreationIndex(); });
  m_animators.insert(at, h);
}

void AnimatorSystem::Remove(Animator& a) { std::erase(m_animators, Handle<Animator>(&a)); }

void AnimatorSystem::Step(World& world) {
  std::erase_if(m_animators, [](const Handle<Animator>& h) { return !h; });
  // Works on a copy, because hooks and handlers may enable or disable animators and so change the
  // member list. One added during the step waits for the next frame; one disabled meanwhile is
  // skipped below.
  auto list = m_animators;
  for (auto& h : list) {
    Animator* a = h.Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    float dt = a->updateMode == Animator::UpdateMode::UnscaledTime ? world.unscaledDeltaTime() : world.deltaTime();
    try {
      a->Advance(dt);
    } catch (const std::exception& e) {
      Log::Error("Animator of '" + a->gameObject().name() + "' threw: " + e.what());
    }
  }
}

}  // namespace Orv::Engine
