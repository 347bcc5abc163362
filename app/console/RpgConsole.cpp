/*
 * Fills the debug console with the game's commands, one newly made object per command. Start does
 * nothing but forward to the static RegisterCommands, so the same list can also be registered
 * without a component. Ownership of each command passes to the console through its unique_ptr, and
 * nothing here keeps a pointer to one.
 */
#include "app/console/RpgConsole.h"

#include <memory>

#include "app/console/RpgCommands.h"
#include "framework/game/GameConsole.h"

namespace Orv::Rpg {

using Common::GameConsole;

void RpgConsole::Start() { RegisterCommands(); }

// Since a word that is taken keeps its command, the order of these calls also decides conflicts:
// of two commands with the same word, the earlier call wins. A new command needs a line of its own
// here.
void RpgConsole::RegisterCommands() {
  GameConsole::AddCommand(std::make_unique<DC_Bestiary>());
  GameConsole::AddCommand(std::make_unique<DC_DungeonReseed>());
  GameConsole::AddCommand(std::make_unique<DC_PartyAddGuide>());
  GameConsole::AddCommand(std::make_unique<DC_RpLose>());
  GameConsole::AddCommand(std::make_unique<DC_RpgClearDungeon>());
  GameConsole::AddCommand(std::make_unique<DC_RpgExp>());
  GameConsole::AddCommand(std::make_unique<DC_RpgGetAllTreasures>());
  GameConsole::AddCommand(std::make_unique<DC_RpgGiveEquip>());
  GameConsole::AddCommand(std::make_unique<DC_RpgGiveItem>());
  GameConsole::AddCommand(std::make_unique<DC_RpgGiveQuest>());
  GameConsole::AddCommand(std::make_unique<DC_RpgGiveSkill>());
  GameConsole::AddCommand(std::make_unique<DC_RpgGold>());
  GameConsole::AddCommand(std::make_unique<DC_RpgHeal>());
  GameConsole::AddCommand(std::make_unique<DC_RpgKill>());
  GameConsole::AddCommand(std::make_unique<DC_RpgLevelUp>());
  GameConsole::AddCommand(std::make_unique<DC_RpgOptionBattleAutoTarget>());
  GameConsole::AddCommand(std::make_unique<DC_RpgOptionBattleCommandTime>());
  GameConsole::AddCommand(std::make_unique<DC_RpgUnlockEvilCave>());
  GameConsole::AddCommand(std::make_unique<DC_RpgUnlockMap>());
  GameConsole::AddCommand(std::make_unique<DC_SetFlagCondition>());
  GameConsole::AddCommand(std::make_unique<DC_SetNum>());
  GameConsole::AddCommand(std::make_unique<DC_ShowRpgOptions>());
  GameConsole::AddCommand(std::make_unique<DC_Speed>());
  GameConsole::AddCommand(std::make_unique<DC_TeleportDungeon>());
  GameConsole::AddCommand(std::make_unique<DC_TeleportGeneric>());
  GameConsole::AddCommand(std::make_unique<DC_TpEnd>());
  GameConsole::AddCommand(std::make_unique<DC_TpStart>());
}

}  // namespace Orv::Rpg
