#pragma once
#include <cstdint>
#include <string>

#include "battle/ai/BossAI.h"
#include "engine/core/Math.h"
#include "engine/display/ShapeRenderer.h"

namespace Orv::Vellora {

// How the slime's body looks in one element.
struct SlimeMaterial {
  Engine::Vector4 color{1.0f};
  std::string texture;  // image of the content folder; empty for plain colour
};

// The shifty slime: changes its element on turn 1 and every `elementChange`-th turn (0 makes it
// an opening move only), always to one of the other elements; between changes it attacks,
// stares or casts the spell of its element, drawn among those that have targets. It takes an
// element only when the change actually fires, and starts every battle without one.
class UnitBattleAIShiftySlime : public BossAI {
 public:
  enum class ShiftySlimeState : int32_t { none = 0, earth = 1, fire = 2, water = 3 };

  AbilitySlot earthChange, fireChange, waterChange;
  AbilitySlot earthSpell, fireSpell, waterSpell;
  AbilitySlot stare;
  SlimeMaterial defMat, earthMat, fireMat, waterMat;
  Engine::Handle<Engine::ShapeRenderer> meshRenderer;  // the body that shows the element
  int32_t elementChange = 3;
  bool addAttack = true;
  ShiftySlimeState state = ShiftySlimeState::none;

  const char* TypeName() const override { return "UnitBattleAIShiftySlime"; }
  void ResetAI() override;
  void ExecuteItemTarget(const Rpg::ItemTarget& itemTarget) override;
  // One of the change abilities of the elements other than the current one (earth, fire, water).
  AbilitySlot ChangeToNewElement();

 protected:
  std::vector<BossRule> Rules() override;

 private:
  void SetLook(ShiftySlimeState element, const SlimeMaterial& material);
};

}  // namespace Orv::Vellora
