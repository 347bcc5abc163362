/*
 * Displays one status effect through an image and a label, each filled only if its handle is set.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "rpg/units/StatSlotId.h"

namespace Orv::Rpg {

class StatusEffect;

// One status effect's icon and text.
class StatHUD : public Engine::Component {
 public:
  const StatusEffect* statusEffect = nullptr;
  Engine::Handle<Engine::Image> icon;
  Engine::Handle<Engine::Label> text;

  StatHUD() { DoesNotStep(); }
  void OnEnable() override;
  // The item is not stored in statusEffect, so a later OnEnable shows that field's effect instead.
  void SetupStatusEffect(const StatusEffect* item);
  void SetupStatusEffect(StatSlotId) {}
};

}  // namespace Orv::Rpg
