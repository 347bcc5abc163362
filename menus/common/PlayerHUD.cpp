/*
 * Keeps hero widgets and floating HP bars in step with their units. Binding a unit drops the old
 * subscriptions, subscribes to the new unit's change events and redraws at once, and from then on
 * each event redraws its own gauge. State read per frame is handled in the update methods instead.
 * The units are held by handle, so each redraw looks its source up again and copes with it being
 * gone.
 */
#include "menus/common/PlayerHUD.h"

#include <cmath>

#include "battle/unit/ItemTarget.h"
#include "battle/unit/UnitBattleController.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "framework/text/LocStrings.h"
#include "framework/text/NumberText.h"
#include "menus/common/Widgets.h"
#include "rpg/units/StatusEffect.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitState.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::NumberText;

void ShowStatusIcons(const std::vector<Engine::Handle<Engine::Image>>& images, const UnitBattleController* unit) {
  // A null unit counts as having no statuses, which switches the whole row off. With 2 images and
  // 3 statuses the third status is not drawn.
  const std::size_t statuses = unit ? unit->statusSlots.size() : 0;
  for (std::size_t i = 0; i < images.size(); ++i) {
    Engine::Image* image = images[i].Get();
    if (!image) continue;
    const StatusSlot* slot = i < statuses ? unit->statusSlots[i].get() : nullptr;
    image->SetEnabled(slot != nullptr);
    if (slot && slot->status) image->sprite = slot->status->icon;
  }
}

// ---- The hero widget ----

void PlayerHUD::SetUnit(Engine::GameObject& hero) {
  button = GetComponent<Engine::Button>();
  // Must come before the new subscriptions, or events of the previous hero would go on redrawing
  // this widget.
  RemoveAllListeners();
  unit = hero;
  unitStats = hero.GetComponent<UnitStats>();
  battler = hero.GetComponent<UnitBattleController>();
  unitInfo = hero.GetComponent<HeroUnitInfo>();
  if (UnitStats* stats = unitStats.Get()) {
    m_listeners.push_back(stats->OnHPChanged.Add([this] { UpdateHP(); }));
    m_listeners.push_back(stats->OnMPChanged.Add([this] { UpdateMP(); }));
    m_listeners.push_back(stats->OnSTAChanged.Add([this] { UpdateSTA(); }));
    m_listeners.push_back(stats->OnEXPChanged.Add([this] { UpdateEXP(); }));
    m_listeners.push_back(stats->OnLevelUp.Add([this] { UpdateLevel(); }));
    m_listeners.push_back(stats->OnCastTimeChanged.Add([this] { UpdateCastTime(); }));
    // Seeds the last shown HP with the new hero's value, so the UpdateHP call below sees no
    // difference. Without it, moving from a hero with 80 HP to one with 30 would play "Hit".
    pHp = Engine::Math::SaturateCast<int32_t>(stats->GetHp());
  }
  if (UnitBattleController* b = battler.Get())
    m_listeners.push_back(b->OnStatusEffectChange.Add([this] { UpdateStatusEffects(); }));
  // The events report later changes only, so the current values are drawn once by hand.
  UpdateInfo();
  UpdateHP();
  UpdateMP();
  UpdateSTA();
  UpdateEXP();
  UpdateLevel();
  UpdateCastTime();
  UpdateStatusEffects();
}

void PlayerHUD::RemoveAllListeners() { m_listeners.clear(); }

void PlayerHUD::UpdateInfo() {
  const HeroUnitInfo* info = unitInfo.Get();
  if (!info) return;
  Widgets::SetText(nameText, info->GetName());
  const Engine::SpriteId& picture = playerHUDType == PlayerHUDType::menu ? info->menuPortrait : info->battlePortrait;
  // A hero without a picture for this widget type leaves the present sprite in place.
  if (portrait && !picture.empty()) portrait->sprite = picture;
}

void PlayerHUD::UpdateHP() {
  UnitStats* stats = unitStats.Get();
  if (!stats) return;
  const int32_t hp = Engine::Math::SaturateCast<int32_t>(stats->GetHp());
  // The cue comes from comparing whole numbers with the value shown last: 40 to 25 triggers "Hit",
  // 40 to 60 triggers "Heal", and an equal value triggers neither. That is why pHp is stored at
  // the end, after the comparison.
  if (Engine::Animator* a = animator.Get()) {
    if (hp < pHp) a->SetTrigger("Hit");
    else if (hp > pHp) a->SetTrigger("Heal");
  }
  Widgets::SetText(hpText, Widgets::ValueText(NumberText(hp), stats->GetMaxHp(), fullValue));
  Widgets::SetBar(hpBar, stats->GetHpPct());
  pHp = hp;
}

void PlayerHUD::UpdateMP() {
  UnitStats* stats = unitStats.Get();
  if (!stats) return;
  const int32_t mp = Engine::Math::SaturateCast<int32_t>(stats->GetMp());
  Widgets::SetText(mpText, Widgets::ValueText(NumberText(mp), stats->GetMaxMp(), fullValue));
  Widgets::SetBar(mpBar, stats->GetMpPct());
}

void PlayerHUD::UpdateSTA() {
  const UnitStats* stats = unitStats.Get();
  if (!stats) return;
  // Stamina is shown as a whole percentage rounded down, so a share of 0.756 reads 75 while the
  // bar gets the exact share.
  Widgets::SetText(staText, NumberText(Engine::Math::FloorToInt(stats->GetStaPct() * 100.0f)));
  Widgets::SetBar(staBar, stats->GetStaPct());
}

void PlayerHUD::UpdateEXP() {
  const UnitStats* stats = unitStats.Get();
  if (!stats) return;
  // At the top level the number gives way to the localized maximum text and the bar is drawn full.
  const bool max = stats->IsMaxLevel();
  Widgets::SetText(expText, max ? Common::LocStrings::Max().Value() : NumberText(stats->data.exp));
  Widgets::SetBar(expBar, max ? 1.0f : stats->GetExpPct());
}

void PlayerHUD::UpdateLevel() {
  if (const UnitStats* stats = unitStats.Get()) Widgets::SetText(levelText, "Lv " + NumberText(stats->GetLevel()));
}

void PlayerHUD::UpdateCastTime() {
  const UnitStats* stats = unitStats.Get();
  // Outside a cast the gauge keeps its last value; hiding the panel is left to Update.
  if (!stats || !castPanel || !castBar || !castAbilityText || !stats->IsCastTime()) return;
  castBar->SetValue(stats->GetCastTimePct());
}

void PlayerHUD::UpdateStatusEffects() { ShowStatusIcons(statusImages, battler.Get()); }

void PlayerHUD::Update() {
  const UnitBattleController* b = battler.Get();
  if (!unit || !b) return;
  // A pending action shows the cast panel even if its slot has no item, in which case the ability
  // text is empty.
  const ItemTargetPtr& action = b->itemTarget;
  const Item* item = action ? action->abilitySlot.item.Get() : nullptr;
  Widgets::SetActive(castPanel, action != nullptr);
  Widgets::SetText(castAbilityText, item ? item->displayName.Value() : std::string());
  if (Engine::Animator* a = animator.Get()) a->SetBool("CurrentTurn", b->isCurrentTurn());
}

// ---- The bar over a unit ----

void UnitHUD::SetUnit(UnitBattleController& target) {
  RemoveAllListeners();
  m_Unit = target;
  if (Engine::WorldAnchor* anchor = worldAnchor.Get()) {
    const AreaPoints* points = target.areaPoints.Get();
    // Without a top point the bar follows the unit's own transform.
    anchor->target = points && points->top ? points->top.Get() : &target.transform();
  }
  if (UnitStats* stats = target.unitStats.Get()) m_hpChanged = stats->OnHPChanged.Add([this] { UpdateHP(); });
  // Draws the first value, and already destroys the bar if the unit has no stats or is dead and
  // cannot be revived.
  UpdateHP();
}

void UnitHUD::UpdateHP() {
  const UnitBattleController* target = m_Unit.Get();
  UnitStats* stats = target ? target->unitStats.Get() : nullptr;
  // A revivable unit at 0 HP keeps its bar, drawn empty; at 0 HP without that flag, or without
  // stats, the bar goes.
  if (stats && (Engine::Math::SaturateCast<int32_t>(stats->data.hp) != 0 || stats->isRevivable)) {
    const float max = stats->GetMaxHp();
    // The test keeps a maximum of 0 from being divided by. With 30 of 120 HP the bar gets 0.25.
    Widgets::SetBar(hpBar, max > 0.0f ? stats->GetHp() / max : 0.0f);
    return;
  }
  DestroyMe();
}

void UnitHUD::DestroyMe() {
  // Disconnected first, so no further HP event reaches a bar that is on its way out.
  RemoveAllListeners();
  Engine::Destroy(&gameObject());
}

void UnitHUD::LateUpdate() {
  UnitBattleController* target = m_Unit.Get();
  if (!target) return DestroyMe();
  const UnitState* state = target->unitState.Get();
  // Checked each frame as there is no subscription for these states. A unit without a UnitState
  // counts as being outside an event.
  if (hpBar) hpBar->gameObject().SetActive(target->isActiveAndEnabled() && !(state && state->inEvent()));
}

UnitHUD* UnitHUDFactory::CreateUnitHUD(UnitBattleController& target) {
  Engine::GameObject* made = Engine::GameObject::Instantiate(unitHudTemplate);
  UnitHUD* hud = made ? made->GetComponent<UnitHUD>() : nullptr;
  if (!hud) {
    Engine::Log::Error("UnitHUDFactory: template '" + unitHudTemplate + "' makes no UnitHUD");
    // The object was already instantiated, so it has to be removed here or it would stay in the
    // world without an owner.
    if (made) Engine::Destroy(made);
    return nullptr;
  }
  hud->SetUnit(target);
  if (parent) made->transform().SetParent(parent.Get(), false);
  return hud;
}

}  // namespace Orv::Rpg
