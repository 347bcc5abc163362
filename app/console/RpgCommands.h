#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/game/DebugCommand.h"

namespace Orv::Rpg {

// The game's debug console commands, registered by RpgConsole in this order. Refusals are
// answers that begin "[Error] "; a command that reads a word that was not typed fails (the console
// prints its error line) before it changes anything.

// "bes": one kill in the bestiary of every registry enemy, or of the one at an index.
class DC_Bestiary : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "bes"; }
  std::string CommandUsage() const override { return "bes all | bes <id>"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "dunre": the party's current dungeon again, on a freshly drawn floor.
class DC_DungeonReseed : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "dunre"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "pag": the hero "Guide" joins the party.
class DC_PartyAddGuide : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "pag"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "lose": in battle: the leader erases its own side.
class DC_RpLose : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "lose"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "kl": out of battle: the floor's troops and bosses are defeated, with their loot, gold and experience.
class DC_RpgClearDungeon : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "kl"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "exp": experience for every active hero (1 by default).
class DC_RpgExp : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "exp"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "tr": out of battle: the content of every chest of the scene, the chests left closed.
class DC_RpgGetAllTreasures : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "tr"; }
  std::string CommandUsage() const override { return "tr"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "equip": a rolled piece of each equipment of that name, or of every one.
class DC_RpgGiveEquip : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "equip"; }
  std::string CommandUsage() const override { return "equip <string equip name> || equip all"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "item": 99 of the item, or of every consumable, bomb, component and misc item.
class DC_RpgGiveItem : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "item"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "quest": "quest add <id>" takes the quest; "quest add all" the eight quests of the cat and Koohii.
class DC_RpgGiveQuest : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "quest"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "skill": abilities of that name (or all) at level 1 for every active hero.
class DC_RpgGiveSkill : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "skill"; }
  std::string CommandUsage() const override { return "skill <string skill name> || skill all"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "gold": gold for the party (0 by default).
class DC_RpgGold : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "gold"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "heal": every active hero healed in full.
class DC_RpgHeal : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "heal"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "k": in battle: the leader erases the other side.
class DC_RpgKill : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "k"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "lvlup": levels for every active hero (1 by default).
class DC_RpgLevelUp : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "lvlup"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "b_autotarget": sets the battle's automatic targeting.
class DC_RpgOptionBattleAutoTarget : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "b_autotarget"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "b_commandtime": sets the battle's command time, 0 to 4.
class DC_RpgOptionBattleCommandTime : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "b_commandtime"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "ec": unlocks every cave floor or one.
class DC_RpgUnlockEvilCave : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "ec"; }
  std::string CommandUsage() const override { return "ec all | ec <level>"; }
  int32_t startFloor = 1;
  int32_t maxFloors = 25;
  std::string sceneNamePrefix = "EvilCave";
  std::string Execute(const std::vector<std::string>& values) override;
};

// "map": unlocks every world-map destination of the registry or one.
class DC_RpgUnlockMap : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "map"; }
  std::string CommandUsage() const override { return "map all | map <level>"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "flag": sets or clears a world flag.
class DC_SetFlagCondition : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "flag"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "num": sets a world number.
class DC_SetNum : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "num"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "options": shows the battle options.
class DC_ShowRpgOptions : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "options"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "spd": the leader's running factor, 0 to 4 (1 for a word that is no number).
class DC_Speed : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "spd"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "te": moves the party to a level at its "default" spawn point, as a dungeon.
class DC_TeleportDungeon : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "te"; }
  std::string CommandUsage() const override { return "Teleport Dungeon: te <scene name>"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "teg": moves the party to a level, keeping its spawn point and dungeon.
class DC_TeleportGeneric : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "teg"; }
  std::string CommandUsage() const override { return "Teleport Generic: teg <scene name>"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "tpe": out of battle: the leader to the spawn point "End".
class DC_TpEnd : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "tpe"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

// "tps": out of battle: the leader to the spawn point "Default".
class DC_TpStart : public Common::DebugCommand {
 public:
  std::string CommandName() const override { return "tps"; }
  std::string Execute(const std::vector<std::string>& values) override;
};

}  // namespace Orv::Rpg
