/*
 * Counts unspent tech points for the whole active party or for one place in it, and shows or hides
 * a badge to match; both setters store the choice and then redraw through RefreshInfo.
 */
#include "menus/party/PartyTechPointsInfo.h"

#include <cmath>

#include "framework/text/NumberText.h"
#include "menus/common/Widgets.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

namespace {

float TpOf(const Engine::GameObject* hero) {
  const UnitStats* stats = hero ? hero->GetComponent<UnitStats>() : nullptr;
  return stats ? stats->data.tp : 0.0f;
}

}  // namespace

// The sum is floored once, after adding: 1.5, 0.7 and 0.4 make 2.6 and give 2. A single place
// keeps its fraction, and a place outside the active party gives 0, as does a hero without stats.
float PartyTechPointsInfo::Points(const PlayerParty& party, bool all, int32_t place) {
  if (!all) {
    const bool inParty = place >= 0 && static_cast<size_t>(place) < party.activeParty.size();
    return inParty ? TpOf(party.activeParty[static_cast<size_t>(place)].Get()) : 0.0f;
  }
  float sum = 0.0f;
  for (const auto& hero : party.activeParty) sum += TpOf(hero.Get());
  return std::floor(sum);
}

void PartyTechPointsInfo::SetAll() {
  isAll = true;
  index = 0;
  RefreshInfo();
}

void PartyTechPointsInfo::SetIndex(int32_t place) {
  index = place;
  isAll = false;
  RefreshInfo();
}

void PartyTechPointsInfo::RefreshInfo() {
  const PlayerParty* party = RpgController::PlayerParty();
  const float points = party ? Points(*party, isAll, index) : 0.0f;
  const bool shown = points > 0.0f;
  if (shown) {
    if (!inMenu) RpgServices::RunTutorial("TUTORIAL_LV");
    Widgets::SetText(pointsText, Common::NumberText(points));
  }
  Widgets::SetActive(holder, shown);
}

}  // namespace Orv::Rpg
