/*
 * Binds a target row to one unit's stats and redraws its gauges when those stats report a change.
 * SetUnit drops the earlier subscriptions before taking the new unit, so a row bound again no
 * longer reacts to the old one.
 */
#include "menus/common/TargetHUD.h"

#include "battle/unit/UnitBattleController.h"
#include "framework/text/NumberText.h"
#include "menus/common/Widgets.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

void TargetHUD::SetUnit(UnitBattleController& target, bool enemy) {
  isEnemy = enemy;
  RemoveAllListeners();
  unit = target;
  unitStats = target.unitStats;
  if (UnitStats* stats = unitStats.Get()) {
    m_hpChanged = stats->OnHPChanged.Add([this] { UpdateHP(); });
    m_mpChanged = stats->OnMPChanged.Add([this] { UpdateMP(); });
  }
  Widgets::SetActive(playerSet, !isEnemy);
  Widgets::SetActive(enemySet, isEnemy);
  // The events report only later changes, so the values the unit already has are drawn by hand
  // once.
  UpdateHP();
  UpdateMP();
}

void TargetHUD::UpdateHP() {
  UnitStats* stats = unitStats.Get();
  // Without stats the labels and bars keep their last contents.
  if (!stats) return;
  const std::string text = Widgets::ValueText(Common::NumberText(stats->GetHp()), stats->GetMaxHp(), fullValue);
  Widgets::SetText(hpText1, text);
  Widgets::SetText(hpText2, text);
  Widgets::SetBar(hpBar1, stats->GetHpPct());
  Widgets::SetBar(hpBar2, stats->GetHpPct());
}

void TargetHUD::UpdateMP() {
  UnitStats* stats = unitStats.Get();
  if (!stats) return;
  Widgets::SetText(mpText, Widgets::ValueText(Common::NumberText(stats->GetMp()), stats->GetMaxMp(), fullValue));
  Widgets::SetBar(mpBar, stats->GetMpPct());
}

void TargetHUD::RemoveAllListeners() {
  m_hpChanged.Disconnect();
  m_mpChanged.Disconnect();
}

}  // namespace Orv::Rpg
