#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Orv::Common {

// The colour of a floating text.
enum class CombatTextMode { None = 0, HPMinus = 1, HPPlus = 2, MPMinus = 3, MpPlus = 4, StatusBuff = 5,
                            StatusNerf = 6, Blocked = 7, Weakness = 8, Fatal = 9 };

// A floating number or battle word over a unit, reused from the factory's pool.
class CombatText : public Engine::Component {
 public:
  static constexpr Engine::Vector4 Rgb(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

  float distance = 32.0f;  // largest random offset on each screen axis
  Engine::Handle<Engine::Label> normalText;
  Engine::Handle<Engine::Label> critText;
  Engine::Handle<Engine::Label> wordText;
  Engine::Vector4 None = Rgb(255, 255, 255);
  Engine::Vector4 HPGain = Rgb(113, 192, 111);
  Engine::Vector4 HPLoss = Rgb(223, 118, 116);
  Engine::Vector4 MPGain = Rgb(61, 128, 191);
  Engine::Vector4 MPLoss = Rgb(191, 109, 193);
  Engine::Vector4 Blocked = Rgb(225, 225, 225);
  Engine::Vector4 Weakness = Rgb(225, 100, 100);
  Engine::Vector4 Fatal = Rgb(255, 0, 0);
  Engine::Handle<Engine::Animator> animator;

  CombatText() { DoesNotStep(); }
  void Awake() override;

  // Re-parents keeping local values, then places the text at a random offset of up to
  // `distance` on x and y from its template place (z 0).
  void SetParent(Engine::Transform* parent);
  void SetDamage(int damage, bool isCrit, CombatTextMode mode);
  void SetMessage(const std::string& message, CombatTextMode mode);
  // StatusBuff and StatusNerf keep the labels' colours as they were.
  void SetText(const std::string& text, CombatTextMode mode);

 private:
  void Trigger(const char* name);
  Engine::Vector3 m_home{0.0f};
};

}  // namespace Orv::Common
