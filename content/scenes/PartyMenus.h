#pragma once
#include "engine/core/GameObject.h"

namespace Orv::Rpg {
class BestiaryUI;
class HelpUI;
class PartyMenuEquipmentMenu;
class PartyMenuHeroSelectMenu;
class PartyMenuInventoryMenu;
class PartyMenuRecoverMenu;
class PartyMenuTargetMenu;
class PartyMenuTechMenu;
class QuestMenuUI;
class StatusMenuUI;
}  // namespace Orv::Rpg

namespace Orv::Vellora {
class PartyMenuUI;
}

namespace Orv::Content {

// The party menu's screens, linked to one another; the party hub opens them by their entry
// points (the items, recovery, hero picker, equipment, tech tree, status and quest screens).
struct PartyMenus {
  Rpg::PartyMenuInventoryMenu* items = nullptr;
  Rpg::PartyMenuRecoverMenu* recover = nullptr;
  Rpg::PartyMenuTargetMenu* target = nullptr;
  Rpg::PartyMenuHeroSelectMenu* heroSelect = nullptr;
  Rpg::PartyMenuEquipmentMenu* equipment = nullptr;
  Rpg::PartyMenuTechMenu* tech = nullptr;
  Rpg::StatusMenuUI* status = nullptr;
  Rpg::BestiaryUI* bestiary = nullptr;
  Rpg::HelpUI* help = nullptr;
  Rpg::QuestMenuUI* quests = nullptr;
};

// Builds them on the interface canvas (under the strip, which the battle interface puts there)
// and registers the two menu badges ("TechPointsBadge", "EquipPointsBadge").
PartyMenus BuildPartyMenus(Engine::GameObject& canvas);

// The party hub over those screens, and its holder that the field HUD opens it through.
Vellora::PartyMenuUI& BuildPartyHub(Engine::GameObject& canvas, const PartyMenus& screens);

}  // namespace Orv::Content
