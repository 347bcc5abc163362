/*
 * Ties the type names used by data to the C++ classes of the world. Four asset types go to the
 * asset database, five quest and portal actions go to the state-action registry, and the scripted
 * actions register themselves through their own call.
 */
#include "world/WorldTypes.h"

#include "engine/core/Assets.h"
#include "engine/script/StateAction.h"
#include "world/dungeon/DungeonData.h"
#include "world/dungeon/DungeonTileset.h"
#include "world/events/PortalEventInteraction.h"
#include "world/events/ScriptedActions.h"
#include "world/field/RoamTactic.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestActions.h"

namespace Orv::Rpg {

void RegisterWorldTypes() {
  Engine::AssetDatabase::RegisterType<DungeonData>("DungeonData");
  Engine::AssetDatabase::RegisterType<DungeonTileset>("DungeonTileset");
  Engine::AssetDatabase::RegisterType<Quest>("Quest");
  Engine::AssetDatabase::RegisterType<RoamTactic>("RoamTactic");
  // The string is the lookup key, so a renamed class must keep its string.
  Engine::StateAction::RegisterType<QuestAddAction>("QuestAddAction");
  Engine::StateAction::RegisterType<QuestCompleteAction>("QuestCompleteAction");
  Engine::StateAction::RegisterType<QuestTurnInAction>("QuestTurnInAction");
  Engine::StateAction::RegisterType<QuestNotificationAction>("QuestNotificationAction");
  Engine::StateAction::RegisterType<PortalMenuAction>("PortalMenuAction");
  RegisterScriptedActions();
}

}  // namespace Orv::Rpg
