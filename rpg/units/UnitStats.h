#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "rpg/items/AbilityEnums.h"
#include "rpg/units/AreaPoints.h"
#include "rpg/units/DamageData.h"
#include "rpg/units/StatChange.h"
#include "rpg/units/UnitStatsData.h"

namespace Orv::Common {
enum class CombatTextMode;
}

namespace Orv::Rpg {

class AbilitySlot;
class HeroUnitStatsTemplate;
class StatusSlot;
class EnemyUnitStatsTemplate;

// A unit's stats: its base record, three modifier layers (equipment, passive techs, status
// effects), its gauges, and every formula that reads them. Effective stats are computed on each
// call from the base plus the layers, in 32-bit floats in the written order with 0.01 as the
// percent factor; nothing is cached but the resolved enemy level.
class UnitStats : public Engine::Component {
 public:
  Engine::Handle<AreaPoints> areaPoints;
  const HeroUnitStatsTemplate* heroTemplate = nullptr;
  const EnemyUnitStatsTemplate* enemyTemplate = nullptr;  // wins when both are set
  bool overrideEnemyLevel = false;
  float overrideEnemyLevelValue = 1.0f;  // also the level of the bestiary values
  float m_EnemyLevel = 0.0f;             // 0 until resolved
  bool isRevivable = false;
  bool isAuto = true;  // turns chosen by the battle AI
  UnitStatsData data;
  StatChange equipmentStatChange;
  StatChange passiveStatChange;
  StatChange statusEffectsStatChange;
  float sta = 0.0f;
  float castTime = 0.0f;
  float maxCastTime = 0.0f;
  float tick = 0.0f;
  float defaultTick = 0.0f;
  bool alreadyInitialized = false;  // the save loader installed `data`; the first frame keeps it

  Engine::Event<UnitStats> OnHPChanged;
  Engine::Event<UnitStats> OnMPChanged;
  Engine::Event<UnitStats> OnSTAChanged;
  Engine::Event<UnitStats> OnCastTimeChanged;
  Engine::Event<UnitStats> OnEXPChanged;
  Engine::Event<UnitStats> OnLevelUp;

  void Awake() override;
  void Start() override;

  // ---- Initialisation ----
  // A fresh record (level 1) filled from the template; rolls the enemy values anew.
  void InitData();
  void InitStats();
  // The root level's floor level unless overridden; resolved once and kept.
  float enemyLevel();

  // ---- Effective stats ----
  // Base + equipment + passive + status of one field, in that order.
  float Sum(StatSlotId id) const;
  float GetMaxHp() const;
  float GetMaxMp() const;
  float GetAtk();
  float GetMag();
  float GetSpd();
  float GetCastSpd() const;
  float GetArmor();
  float GetSpirit();
  float GetEvade();
  float GetAtkCrit() const;
  float GetMagCrit() const;
  float GetAccuracy() const;
  float GetLuck() const;
  float GetFireRes() const;
  float GetIceRes() const;
  float GetLightningRes() const;
  float GetWaterRes() const;
  float GetWindRes() const;
  float GetEarthRes() const;
  float GetFireMult() const;
  float GetIceMult() const;
  float GetLightningMult() const;
  float GetWaterMult() const;
  float GetWindMult() const;
  float GetEarthMult() const;
  float GetPoisonRes() const;
  float GetBurnRes() const;
  float GetSilenceRes() const;
  float GetConfuseRes() const;
  float GetCharmRes() const;
  float GetSleepRes() const;
  float GetStunRes() const;
  float GetBlindRes() const;
  float GetSlowRes() const;
  float GetStatRes() const;
  float GetDefensePlus() const;
  float GetVampiricMult() const;
  float GetItemCastSpeed() const;
  float GetItemPotency() const;
  float GetNerfPlusDuration() const;
  float GetBuffPlusDuration() const;
  float GetNerfResist() const;
  float GetHealMult() const;
  float GetMpMinusMult() const;
  float GetHpMultAfterKill() const;
  float GetMpMultAfterKill() const;
  float GetHpMultAfterBattle() const;
  float GetMpMultAfterBattle() const;
  float GetHpPerHit() const;
  float GetMpPerHit() const;
  float GetAtkMultLowHp() const;
  float GetMagMultLowHp() const;
  float GetSpdMultLowHp() const;
  float GetArmorPlusLowHp() const;
  float GetSpiritPlusLowHp() const;
  float GetEvadePlusLowHp() const;
  float GetGoldMult() const;
  float GetExpMult() const;
  // The larger of attack and magic times the base `thorns` alone.
  float GetThorns();
  float GetLargerOffensiveStat();
  float GetAtkBonus();
  float GetMagBonus();
  // Share of damage that armour (spirit) lets through.
  float GetDef();
  float GetMdef();
  // Stored HP (MP) above the maximum is lowered to it first, without an event.
  float GetHp();
  float GetMp();
  float GetHpPct();
  float GetMpPct();
  bool IsLowHp();
  // HP below 1.
  bool IsDead() const;
  float GetExp() const;
  float GetGold() const;
  int32_t GetLevel() const;
  float GetHpRegen() const { return data.hpRegen; }
  float GetMpRegen() const { return data.mpRegen; }
  float GetDefense() const { return data.defense; }
  static float NormMult(float mult) { return mult * 0.01f; }
  // 100 / (2 x defence + 100), the factor damage is multiplied by. The denominator never goes
  // below 1, so a defence of -50 or less cannot divide by zero or turn damage into healing.
  static float DefenseFactor(float defence);

  // ---- Flags ----
  bool GetStun() const;
  bool GetSleep() const;
  bool GetSilence() const;
  bool GetConfuse() const;
  bool GetCharm() const;
  bool GetGuard() const;
  bool GetAutoRaise() const;
  bool GetFirst() const;
  bool GetCounter() const;
  bool GetBurstLicense() const;

  // ---- Layers ----
  void ResetEquipmentStatChange() { equipmentStatChange.Reset(); }
  void ResetTechStatChange() { passiveStatChange.Reset(); }
  void ResetStatusEffectStatChange() { statusEffectsStatChange.Reset(); }
  void ApplyEquipmentStatChange(const StatChange& change) { equipmentStatChange.Add(change); }
  void ApplyPassiveStatChange(const StatChange& change) { passiveStatChange.Add(change); }
  void ApplyStatusEffectsStatChange(const StatChange& change) { statusEffectsStatChange.Add(change); }
  static void ApplyStatChange(StatChange& current, const StatChange& other) { current.Add(other); }
  // Adds the lasting part of a record to the base, then its experience.
  void ApplyPermanentStatChange(const StatChange& other);

  // ---- Direct HP, MP and stamina changes ----
  void UseHPRaw(float val);
  void UseHPPercentage(float val);  // a fraction of the maximum: 0.1 is a tenth
  void UseMPRaw(float val);
  void UseMPPercentage(float val);  // from the stored MP, not GetMp()
  void UseStaRaw(float val);
  void HealFull();
  void Kill();

  // ---- Experience ----
  void AddExp(float val);
  // The threshold of the current level; the largest float when the table has none for it.
  float NextExp() const;
  float GetExpPct() const;
  bool IsMaxLevel() const { return data.level >= data.maxLevel; }
  void LevelUp();

  // ---- Bestiary values, from the enemy template at overrideEnemyLevelValue ----
  float GetEnExp() const;
  float GetEnGold() const;
  float GetEnHp() const;
  float GetEnAtk() const;
  float GetEnMag() const;
  float GetEnSpd() const;
  float GetEnArmor() const;
  float GetEnSpirit() const;
  float GetEnFireRes() const;
  float GetEnLightningRes() const;
  float GetEnEarthRes() const;
  float GetEnIceRes() const;
  float GetEnPoisonRes() const;
  float GetEnSilenceRes() const;
  float GetEnConfuseRes() const;
  float GetEnSleepRes() const;
  float GetEnStunRes() const;
  float GetEnBlindRes() const;
  float GetEnSlowRes() const;
  float GetEnNerfRes() const;

  // The flee roll: shows "Flee" or "Flee Failed" at the body anchor.
  bool CalculateFlee();

  // Clamp to [low, high] where the lower bound wins when the bounds cross.
  static float ClampLowFirst(float value, float low, float high);

  // ---- Ability application (this unit is the target) ----
  // One hit of an ability from `owner`: hit, critical and variance rolls, defence, elements,
  // HP and MP changes, the owner's regains, thorns and combat texts.
  DamageData ApplyAbility(const AbilitySlot& abilitySlot, UnitStats& owner, bool showCombatText);
  // The attacker's boost for the element; 0 for none.
  static float GetElementalBoost(const UnitStats& attacker, ElementType elementType);
  float GetElementalResistance(ElementType elementType) const;
  DamageWeakness GetElementalDamageWeakness(ElementType elementType, bool resisted) const;
  // One amount with its combat text.
  void Heal(const DamageData& damageData);
  void HealMp(const DamageData& damageData);
  void Damage(const DamageData& damageData);
  void DamageMp(const DamageData& damageData);
  // The regain after a won battle.
  void AfterBattleHeal();
  // True when a status with these modifiers may be put on this unit; shows a word per harmful
  // part tested, up to the first one resisted.
  bool CheckStatusResistance(const StatChange& other);
  bool IsStatusResisted(const std::string& statusName, float resistance);
  // One slip hit of a status on this unit.
  void ApplySlipDmg(const StatusSlot& status, bool showCombatText);

  // ---- Stamina gauge and cast time ----
  // The starting gauge: full with first strike, else a draw between 0 and half of it.
  void InitBattle();
  void InitField();
  // The stamina clock: one step per whole tick interval of frame time.
  void UpdateTick(float averageSpeed);
  void UpdateSta(float averageSpeed);
  // The default clock: one interval's amount when at least one interval has passed, else 0.
  float DefaultTick();
  bool IsTurnReady() const;
  float GetSta() const { return sta; }
  float GetMaxSta() const;
  float GetStaPct() const;
  float GetMaxCastTimeForAbility(const AbilitySlot& abilitySlot) const;
  void InitCastTime(float maxCastTime);
  // One charge step per call (per frame), independent of the frame time.
  void UpdateCastTime();
  float GetCastTime() const { return castTime; }
  // 0 while there is no cast time.
  float GetCastTimePct() const;
  bool IsCastTime() const { return castTime != maxCastTime; }
  float GetHpCost(const AbilitySlot& abilitySlot) const;
  float GetMpCost(const AbilitySlot& abilitySlot) const;
  // Alive, the MP cost payable and at least 1 HP left after the HP cost.
  bool CanUse(const AbilitySlot& abilitySlot);
  void UseAbilitySlot(const AbilitySlot& abilitySlot, bool useStamina);

 private:
  void ShowNumber(float val, bool crit, AreaPointsLocation anchor, Common::CombatTextMode mode) const;
  void ShowWord(const std::string& word, Common::CombatTextMode mode, AreaPointsLocation anchor) const;
  float Multiplied(StatSlotId stat, StatSlotId mult) const;
  float LowHpBoosted(float value, float percent);
  float Floored(StatSlotId id) const;
  bool FlagStatusEquipment(StatSlotId id) const;
};

}  // namespace Orv::Rpg
