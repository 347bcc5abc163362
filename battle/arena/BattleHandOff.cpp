/*
 * Bridges the short wait between touching an enemy in the field and the start of the battle.
 * ActivateBattleArena checks for a refusal, freezes both sides, plays the sound and leaves the
 * rest to a delayed call. That call picks the arena, and either passes the units on to its Battle
 * or releases them. m_pending covers the time between the two halves and keeps a second hand-off
 * out.
 */
#include "battle/arena/BattleHandOff.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "framework/services/AudioManager.h"
#include "rpg/PlayerParty.h"
#include "rpg/data/RpgValues.h"
#include "rpg/units/UnitState.h"

namespace Orv::Rpg {

using Engine::GameObject;
using Engine::Handle;

// Both refusals come before the first freeze, so a refused call leaves every unit as it was. A
// true result means only that the wait has begun: whether an arena is free is not known until it
// ends.
bool BattleHandOff::ActivateBattleArena(PlayerParty& party, const std::vector<GameObject*>& enemies,
                                        const std::vector<Handle<BattleArena>>& battleArenas, const BattleArenaMusic& music) {
  // A second hand-off inside the wait, or one for a party already fighting, would put the party
  // into two arenas at once.
  if (m_pending) {
    Engine::Log::Warning("BattleHandOff: a battle is already being started; this one is refused");
    return false;
  }
  for (const auto& arena : battleArenas) {
    if (arena && arena->inUse && arena->playerParty == &party) {
      Engine::Log::Warning("BattleHandOff: the party is already in a battle; this one is refused");
      return false;
    }
  }

  // Two lists with different uses: frozen holds heroes and enemies alike for a possible release,
  // gang only the enemies to fight.
  std::vector<Handle<GameObject>> frozen;
  for (const auto& hero : party.activeParty) {
    if (!hero) continue;
    UnitFreeze(*hero);
    frozen.push_back(hero);
  }
  std::vector<Handle<GameObject>> gang;
  for (GameObject* enemy : enemies) {
    if (!enemy) continue;
    UnitFreeze(*enemy);
    frozen.emplace_back(enemy);
    gang.emplace_back(enemy);
  }
  if (auto* audio = Common::AudioManager::Instance())
    audio->PlayOneShot(RpgValues::Current().defaultAssets.battleSoundEffect.Get());

  // A timed call rather than a routine: it goes on while the level root's object is inactive, so
  // the hand-off cannot be left pending.
  m_pending = true;
  // The call outlives this function, so it owns copies of the arena list and the music and keeps
  // handles instead of the caller's references and pointers. Each handle is tested again when the
  // call runs, as a unit, an arena or the party may be gone by then.
  Invoke("TransitionBattle", WAIT_BATTLE,
         [this, partyHandle = Handle<PlayerParty>(&party), gang = std::move(gang), frozen = std::move(frozen), arenas = battleArenas,
          music]() {
           // Cleared before either outcome, so the next hand-off is possible whether or not a
           // battle starts.
           m_pending = false;
           BattleArena* free = nullptr;
           for (const auto& arena : arenas) {
             if (arena && !arena->inUse) {
               free = arena.Get();
               break;
             }
           }
           PlayerParty* fighters = partyHandle.Get();
           if (free && fighters) {
             std::vector<GameObject*> enemyObjects;
             for (const auto& enemy : gang)
               if (enemy) enemyObjects.push_back(enemy.Get());
             free->Battle(*fighters, enemyObjects, music);
             return;
           }
           // Reached as well when the party's handle has become empty. Only the event mark is
           // taken back, since the zero move of UnitFreeze leaves nothing to undo.
           Engine::Log::Warning("BattleHandOff on '" + gameObject().name() + "': no battle arena is free; the units are released");
           for (const auto& unit : frozen)
             if (auto* state = unit ? unit->GetComponent<UnitState>() : nullptr) state->SetInEvent(false);
         });
  return true;
}

// Each component is optional: a unit without a UnitState or a CharacterController skips that half.
void BattleHandOff::UnitFreeze(GameObject& unit) {
  if (auto* state = unit.GetComponent<UnitState>()) state->SetInEvent(true);
  if (auto* controller = unit.GetComponent<Engine::CharacterController>()) controller->Move(Engine::Vector3(0.0f));
}

}  // namespace Orv::Rpg
