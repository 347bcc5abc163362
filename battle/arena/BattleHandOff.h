#pragma once
#include <vector>

#include "battle/arena/BattleArena.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Orv::Rpg {

class PlayerParty;

// The level's hand-off of a field contact to a battle, for the level root beside it: the units
// that will fight are frozen, the battle sound plays, and WAIT_BATTLE seconds later the first
// arena not in use starts the battle. One hand-off at a time: a second one while the first is
// waiting, or one for a party that already fights here, is refused; when no arena is free at the
// end of the wait, the frozen units are released again.
class BattleHandOff : public Engine::Component {
 public:
  static constexpr float WAIT_BATTLE = 0.1f;

  BattleHandOff() { DoesNotStep(); }

  // False, with nothing done, when the hand-off is refused.
  bool ActivateBattleArena(PlayerParty& party, const std::vector<Engine::GameObject*>& enemies,
                           const std::vector<Engine::Handle<BattleArena>>& battleArenas, const BattleArenaMusic& music);
  // A hand-off is waiting for its arena.
  bool IsPending() const { return m_pending; }

  // Marks the unit as in an event and moves its character controller by nothing.
  static void UnitFreeze(Engine::GameObject& unit);

 private:
  bool m_pending = false;
};

}  // namespace Orv::Rpg
