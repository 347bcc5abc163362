#pragma once
#include <string>

#include "engine/core/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/script/StateAction.h"

namespace Orv::Common {

enum class TimerDisplayType { flat = 0, one = 1, two = 2 };

// A countdown or count-up for scripted events: shows the time, ticks once a second and sends
// `timerEndEvent` on every frame from the one in which it reaches `endTime`.
class TimerAction : public Engine::StateAction {
 public:
  float startTime = 0.0f;
  float endTime = 0.0f;
  Engine::ObjectVar timerText;  // an object with a Label; optional
  Engine::AssetRef<Engine::AudioClip> timerClip;
  std::string timerEndEvent;
  TimerDisplayType timerDisplayType = TimerDisplayType::flat;

  float timer = 0.0f;
  float oneSecondTimer = 0.0f;
  bool up = true;

  template <class V>
  void Fields(V& v) {
    v("startTime", startTime);
    v("endTime", endTime);
    v("timerText", timerText);
    v("timerClip", timerClip);
    v("timerEndEvent", timerEndEvent);
    v("timerDisplayType", timerDisplayType);
  }
  ORV_ACTION_FIELDS()

  void OnInit() override;
  void OnEnter() override;
  void OnUpdate() override;

  // `flat`: the whole seconds toward zero; `one`, `two`: at most that many decimals, without
  // trailing zeros or a leading zero (0.5 is ".5", 0 is "").
  static std::string Format(float value, TimerDisplayType type);

 private:
  void UpdateText();
  Engine::Handle<Engine::AudioSource> m_AudioSource;
};

}  // namespace Orv::Common
