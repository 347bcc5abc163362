/*
 * Shows a status effect's icon and a "name - description" line, and does so again for statusEffect
 * whenever the component is enabled.
 */
#include "rpg/units/StatHUD.h"

#include "rpg/units/StatusEffect.h"

namespace Orv::Rpg {

void StatHUD::OnEnable() {
  if (statusEffect) SetupStatusEffect(statusEffect);
}

void StatHUD::SetupStatusEffect(const StatusEffect* item) {
  if (!item) return;
  if (icon) icon->sprite = item->icon;
  if (text) text->text = item->displayName.Value() + " - " + item->description.Value();
}

}  // namespace Orv::Rpg
