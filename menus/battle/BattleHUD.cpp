/*
 * Keeps the battle panels and stamina sliders in step with the units they show. BattleHUDManager
 * listens to the party, remembers the arena of the last battle entered and hands its living
 * enemies to the panels. A panel or slider given a unit subscribes to that unit's stats and
 * redraws from those events, while the prepared action is read anew in LateUpdate. Binding starts
 * by dropping the previous listeners, so a panel or slider follows one unit at a time.
 */
#include "menus/battle/BattleHUD.h"

#include "battle/arena/BattleArena.h"
#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "framework/text/NumberText.h"
#include "menus/common/PlayerHUD.h"
#include "menus/common/Widgets.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::NumberText;

// ---- Enemy panel ----

void EnemyHUD::SetUnit(UnitBattleController& target) {
  // Refreshes bind units that may already be shown here. Without this step each refresh would add
  // a second set of listeners, and those of a former unit would keep redrawing the panel.
  RemoveUnit();
  unit = target;
  // The anchor follows the unit's top point when it has one and the unit's own transform
  // otherwise. A boss panel gets no target, so it keeps its place.
  if (Engine::WorldAnchor* anchor = worldAnchor.Get(); anchor && !isBoss) {
    const AreaPoints* points = target.areaPoints.Get();
    anchor->target = points && points->top ? points->top.Get() : &target.transform();
  }
  if (UnitStats* stats = target.unitStats.Get()) {
    m_listeners.push_back(stats->OnHPChanged.Add([this] { UpdateHP(); }));
    m_listeners.push_back(stats->OnSTAChanged.Add([this] { UpdateSTA(); }));
    m_listeners.push_back(stats->OnCastTimeChanged.Add([this] { UpdateCastTime(); }));
    // Taken before UpdateHP runs below, so that binding never looks like damage: going from a unit
    // with 900 HP to one with 300 would otherwise compare 300 with 900 and play "Hit".
    pHp = Engine::Math::SaturateCast<int32_t>(stats->GetHp());
  }
  m_listeners.push_back(target.OnStatusEffectChange.Add([this] { UpdateStatusEffects(); }));
  Widgets::SetActive(nextHeart, static_cast<bool>(target.nextPhase));
  UpdateInfo();
  UpdateHP();
  UpdateSTA();
  UpdateCastTime();
  UpdateStatusEffects();
  isShow = true;
}

// Lets go of the unit but leaves texts, bars and isShow as they are, so the panel still shows the
// last values while it hides.
void EnemyHUD::RemoveUnit() {
  m_listeners.clear();
  unit = nullptr;
  if (Engine::WorldAnchor* anchor = worldAnchor.Get()) anchor->target = nullptr;
}

void EnemyHUD::UpdateInfo() {
  if (const UnitBattleController* target = unit.Get())
    Widgets::SetText(nameText, target->unitInfo ? target->unitInfo->GetName() : std::string());
}

void EnemyHUD::UpdateHP() {
  UnitBattleController* target = unit.Get();
  UnitStats* stats = target ? target->unitStats.Get() : nullptr;
  if (!stats) return;
  const int32_t hp = Engine::Math::SaturateCast<int32_t>(stats->GetHp());
  // Only a drop below the last HP seen plays "Hit"; healing or an unchanged value just redraws.
  if (hp < pHp)
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Hit");
  Widgets::SetText(hpText, NumberText(hp));
  Widgets::SetBar(hpBar, stats->GetHpPct());
  // Comes after the text and bar are written, because RemoveUnit clears the handle and the
  // listeners: the final HP is on the panel before the unit is released.
  if (stats->IsDead()) {
    RemoveUnit();
    isShow = false;
  }
  pHp = hp;
}

void EnemyHUD::UpdateSTA() {
  const UnitBattleController* target = unit.Get();
  const UnitStats* stats = target ? target->unitStats.Get() : nullptr;
  if (!stats) return;
  // Rounded down, so 0.996 reads 99 and 100 appears only when stamina is really full.
  Widgets::SetText(staText, NumberText(Engine::Math::FloorToInt(stats->GetStaPct() * 100.0f)));
  Widgets::SetBar(staBar, stats->GetStaPct());
}

void EnemyHUD::UpdateCastTime() {
  const UnitBattleController* target = unit.Get();
  const UnitStats* stats = target ? target->unitStats.Get() : nullptr;
  // Outside a cast the bar keeps its last value; LateUpdate decides whether the cast panel is seen
  // at all.
  if (stats && stats->IsCastTime()) Widgets::SetBar(castBar, stats->GetCastTimePct());
}

void EnemyHUD::UpdateStatusEffects() { ShowStatusIcons(statusImages, unit.Get()); }

std::string EnemyHUD::CastText(const UnitBattleController& target) {
  const ItemTargetPtr& action = target.itemTarget;
  const Item* item = action ? action->abilitySlot.item.Get() : nullptr;
  if (!item) return std::string();
  std::string text = item->displayName.Value();
  // The aimed unit is named only for a single-target ability of target type enemy, giving the form
  // "Ability - Unit"; an item without an ability attribute shows its name alone.
  const AbilityItemAttribute* ability = action->abilitySlot.ability();
  // The list may be empty or hold a unit that is gone: then only the ability is named.
  if (ability && ability->IsSingleTarget() && ability->targetType == TargetType::enemy && action->targets &&
      !action->targets->empty())
    if (const UnitBattleController* aimed = action->targets->front().Get())
      text += " - " + (aimed->unitInfo ? aimed->unitInfo->GetName() : std::string());
  return text;
}

void EnemyHUD::LateUpdate() {
  if (const UnitBattleController* target = unit.Get()) {
    // The action is polled here, as none of the listeners made in SetUnit reports a change of
    // itemTarget.
    Widgets::SetActive(castPanel, target->itemTarget != nullptr);
    Widgets::SetText(castAbilityText, CastText(*target));
  }
  // Stays outside the unit check: after a death the unit is already gone, and the animator must
  // still receive false to hide the panel.
  if (Engine::Animator* a = animator.Get()) a->SetBool("isShow", isShow);
}

// ---- Stamina sliders ----

void UnitATB::SetUnit(UnitStats& stats) {
  RemoveAllListeners();
  unitStats = stats;
  Engine::Slider* slider = m_ATBBar.Get();
  if (!slider) return;
  slider->SetRange(0.0f, 1.0f);
  slider->SetValue(static_cast<float>(Engine::Math::SaturateCast<int32_t>(stats.GetStaPct())));
  // Both handles are looked up again on each event, so a slider or unit that has gone since
  // binding is skipped.
  m_staChanged = stats.OnSTAChanged.Add([this] {
    if (Engine::Slider* s = m_ATBBar.Get())
      if (const UnitStats* u = unitStats.Get()) s->SetValue(u->sta);
  });
}

// Sliders are appended to those already there; RemoveATB has to run between battles, or the old
// ones stay beside the new.
void BattleATBUI::SetupBattle(BattleArena& arena) {
  for (const BattlerList* side : {&arena.heroes, &arena.enemies})
    for (const auto& battler : *side)
      if (UnitBattleController* u = battler.Get()) SetupUnit(*u);
}

void BattleATBUI::SetupUnit(UnitBattleController& target) {
  if (UnitStats* stats = target.unitStats.Get()) SetupATB(*stats);
}

void BattleATBUI::SetupATB(UnitStats& stats) {
  Engine::GameObject* made = Engine::GameObject::Instantiate(m_ATBUnitTemplate);
  UnitATB* slider = made ? made->GetComponent<UnitATB>() : nullptr;
  if (!slider) {
    Engine::Log::Error("BattleATBUI: template '" + m_ATBUnitTemplate + "' makes no UnitATB");
    // An object made from a template without a UnitATB is destroyed here, since it never enters
    // atbUnits and RemoveATB could not find it.
    if (made) Engine::Destroy(made);
    return;
  }
  made->transform().SetParent(&transform(), false);
  slider->SetUnit(stats);
  atbUnits.emplace_back(made);
}

void BattleATBUI::RemoveATB() {
  for (auto& made : atbUnits)
    if (Engine::GameObject* o = made.Get()) Engine::Destroy(o);
  atbUnits.clear();
}

void BattleATBUI::PreviewMainATB(float value) { Widgets::SetBar(mainATB, value); }

// ---- The panels of a battle ----

void BattleHUDManager::Start() {
  PlayerParty* party = RpgController::PlayerParty();
  playerParty = party;
  if (!party) return;
  m_battleEnter = party->OnBattleEnter.Add([this](BattleArena& arena) {
    // Stored before the refresh, which reads the enemies from it; a later OnBattleRefresh carries
    // no arena and relies on this one.
    currentBattleArena = arena;
    RefreshHUD();
  });
  m_battleRefresh = party->OnBattleRefresh.Add([this] { RefreshHUD(); });
}

// Can be run again at any time, as it rebinds from the current line-up. With three regular panels
// and the enemies dead, A, boss, B, panel 0 gets A, the boss panel gets the boss, panel 1 gets B
// and panel 2 is switched off.
void BattleHUDManager::RefreshHUD() {
  const PlayerParty* party = playerParty.Get();
  for (std::size_t i = 0; i < playerHUDs.size(); ++i) {
    PlayerHUD* hud = playerHUDs[i].Get();
    if (!hud) continue;
    Engine::GameObject* hero = party && i < party->activeParty.size() ? party->activeParty[i].Get() : nullptr;
    if (hero) hud->SetUnit(*hero);
    hud->gameObject().SetActive(hero != nullptr);
  }

  std::size_t used = 0;
  bool boss = false;
  if (const BattleArena* arena = currentBattleArena.Get()) {
    for (const auto& battler : arena->enemies) {
      if (used >= enemyHUDs.size()) break;
      UnitBattleController* enemy = battler.Get();
      if (!enemy || !enemy->unitStats || enemy->unitStats->IsDead()) continue;
      const auto* info = dynamic_cast<const EnemyUnitInfo*>(enemy->unitInfo.Get());
      if (info && info->isBoss) {
        if (EnemyHUD* panel = bossHUD.Get()) {
          panel->gameObject().SetActive(true);
          panel->SetUnit(*enemy);
          boss = true;
        }
        // A boss never takes a regular panel, even when there is no boss panel to show it.
        continue;
      }
      if (EnemyHUD* panel = enemyHUDs[used].Get()) {
        panel->gameObject().SetActive(true);
        panel->SetUnit(*enemy);
      }
      // The place is used up even if its panel handle is empty, so that enemy goes without a panel
      // and the next one moves on.
      ++used;
    }
  }
  for (std::size_t i = used; i < enemyHUDs.size(); ++i)
    if (EnemyHUD* panel = enemyHUDs[i].Get()) panel->gameObject().SetActive(false);
  // Switches the boss panel off when no living boss was bound above, which also covers a refresh
  // without an arena.
  if (EnemyHUD* panel = bossHUD.Get()) panel->gameObject().SetActive(boss);
}

}  // namespace Orv::Rpg
