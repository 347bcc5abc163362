#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/Singleton.h"

namespace Orv::Qor {

class QorEnemyAI;

// The trigger volume over the visible play field. An enemy entering it stays there (it becomes
// the area's child, so it no longer rides the scroller) and wakes; a scroll stopper inside holds
// the scrolling. Bullets that leave it are switched off.
class QorGameArea : public Common::Singleton<QorGameArea> {
 public:
  QorGameArea() { DoesNotStep(); }
  std::vector<Engine::Handle<QorEnemyAI>> enemyList;
  bool isScrolling = true;

  void OnTriggerEnter2D(Engine::Collider2D& other) override;
  void OnTriggerExit2D(Engine::Collider2D& other) override;

  // The listed enemy nearest the area's own position (the first of equals); none when empty.
  Engine::GameObject* GetClosestEnemy();
  // Drops the enemies that were switched off (the dead), walking the list from its end.
  void RemoveDeactivatedEnemies();
  // Destroys everything the area holds and starts a new, empty list.
  void Cleanup();
};

}  // namespace Orv::Qor
