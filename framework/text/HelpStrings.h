/*
 * Keeps the user guide as one row list and derives the class from it. The list takes another
 * macro's name as X, and the preprocessor turns each row into a call of that macro: once for the
 * storage struct, once for the public accessors and once more through HelpStrings.cpp. A row added
 * to the list therefore reaches all three without a second edit. Readers use the accessors or
 * Entries, while the struct and the function that hands it out stay private. The list macro does
 * not obey the namespace around it, so its name is visible to whatever includes this header.
 */
#pragma once
#include <span>

#include "framework/text/TextTable.h"

namespace Orv::Common {

// The user guide: per topic its name, one-line summary, page title and body (field, key, English
// text). The three statistics topics share one title and one body; the movement title shares
// the key of the movement summary.
#define ORV_HELP_STRINGS(X) \
  X(Help_Intro, "Help_Intro", "Introduction") \
  X(Help_IntroHelp, "Help_IntroHelp", "Thank you for playing!") \
  X(Help_IntroTitle, "Help_IntroTitle", "Introduction") \
  X(Help_IntroText, "Help_IntroText", "You can refer to this user manual when you get lost. Thank you for playing this game!") \
  X(Help_CharactersDorvan, "Help_CharactersDorvan", "Characters - Dorvan") \
  X(Help_CharactersDorvanHelp, "Help_CharactersDorvanHelp", "The Mercenary Inc. Leader.") \
  X(Help_CharactersDorvanTitle, "Help_CharactersDorvanTitle", "Dorvan") \
  X(Help_CharactersDorvanText, "Help_CharactersDorvanText", "Dorvan is the leader of Mercenary Inc. He fights in the front line and keeps the team together.") \
  X(Help_CharactersMiravel, "Help_CharactersMiravel", "Characters - Miravel") \
  X(Help_CharactersMiravelHelp, "Help_CharactersMiravelHelp", "Silent and deadly.") \
  X(Help_CharactersMiravelTitle, "Help_CharactersMiravelTitle", "Miravel") \
  X(Help_CharactersMiravelText, "Help_CharactersMiravelText", "Miravel is always bored. She also hates talking.\n...") \
  X(Help_CharactersSELVINE, "Help_CharactersSELVINE", "Characters - SELVINE") \
  X(Help_CharactersSELVINEHelp, "Help_CharactersSELVINEHelp", "LOUD AND IN ALL CAPS.") \
  X(Help_CharactersSELVINETitle, "Help_CharactersSELVINETitle", "SELVINE") \
  X(Help_CharactersSELVINEText, "Help_CharactersSELVINEText", "SELVINE NEVER STOPS TALKING. EVERYTHING SELVINE SAYS IS VERY IMPORTANT AND VERY LOUD.") \
  X(Help_CharactersHaldor, "Help_CharactersHaldor", "Characters - Haldor") \
  X(Help_CharactersHaldorHelp, "Help_CharactersHaldorHelp", "Silent and deadly.") \
  X(Help_CharactersHaldorTitle, "Help_CharactersHaldorTitle", "Haldor") \
  X(Help_CharactersHaldorText, "Help_CharactersHaldorText", "Haldor rarely says a word. He lets his weapon do the talking.") \
  X(Help_Map, "Help_Map", "World Map") \
  X(Help_MapHelp, "Help_MapHelp", "Navigating the World Map.") \
  X(Help_MapTitle, "Help_MapTitle", "World Map") \
  X(Help_MapText, "Help_MapText", "Choose a destination on the World Map to travel there. New places open up as you clear dungeons and finish quests.") \
  X(Help_Dungeon, "Help_Dungeon", "Dungeons") \
  X(Help_DungeonHelp, "Help_DungeonHelp", "Exploring the dungeons.") \
  X(Help_DungeonTitle, "Help_DungeonTitle", "Dungeons") \
  X(Help_DungeonText, "Help_DungeonText", "Dungeons are made of floors full of monsters and treasure. Find the way down to go deeper; floors you have reached can be chosen again from the World Map.") \
  X(Help_Movement, "Help_Movement", "Movement") \
  X(Help_MovementHelp, "Help_MovementHelp", "Moving around and exploring.") \
  X(Help_MovementTitle, "Help_MovementHelp", "Movement") \
  X(Help_MovementText, "Help_MovementText", "Explore the world using any control method you prefer:\n\nKEYBOARD - WASD(Default)\n\nMOUSE - Click and drag\n\nCONTROLLER - Left Stick / Directional Pad") \
  X(Help_Treasure, "Help_Treasure", "Treasures") \
  X(Help_TreasureHelp, "Help_TreasureHelp", "Items and Loot.") \
  X(Help_TreasureTitle, "Help_TreasureTitle", "Treasures") \
  X(Help_TreasureText, "Help_TreasureText", "Open chests and pick up the items you find. Defeated monsters drop gold and items too. When your equipment bag is full, a chest stays closed until you make room.") \
  X(Help_Battle, "Help_Battle", "Battle") \
  X(Help_BattleHelp, "Help_BattleHelp", "Defeating Monsters!") \
  X(Help_BattleTitle, "Help_BattleTitle", "Battle") \
  X(Help_BattleText, "Help_BattleText", "A unit acts when its gauge is full. Attack, use a skill or an item, defend or flee. Defeat every monster to earn gold, items and experience.") \
  X(Help_Potions, "Help_Potions", "Healing") \
  X(Help_PotionsHelp, "Help_PotionsHelp", "Using Healing items and skills.") \
  X(Help_PotionsTitle, "Help_PotionsTitle", "Healing") \
  X(Help_PotionsText, "Help_PotionsText", "Potions and healing skills restore HP and MP. Use them in battle from the command menu, or outside battle from Recover in the Party Menu.") \
  X(Help_Equip, "Help_Equip", "Equipment") \
  X(Help_EquipHelp, "Help_EquipHelp", "Equipping weapons and accessories.") \
  X(Help_EquipTitle, "Help_EquipTitle", "Equipment") \
  X(Help_EquipText, "Help_EquipText", "Each hero wears a weapon and accessories. Equipment raises stats and can teach abilities. Change it from Equip in the Party Menu.") \
  X(Help_Tech, "Help_Tech", "Tech Points") \
  X(Help_TechHelp, "Help_TechHelp", "Leveling up and using Tech Points.") \
  X(Help_TechTitle, "Help_TechTitle", "Tech Points") \
  X(Help_TechText, "Help_TechText", "Heroes earn Tech Points when they level up. Spend them under Perks in the Party Menu to learn new Techniques and lasting bonuses.") \
  X(Help_StatusEffects, "Help_StatusEffects", "Status Effects - Ailments") \
  X(Help_StatusEffectsHelp, "Help_StatusEffectsHelp", "A list of Status Effects Ailments.") \
  X(Help_StatusEffectsTitle, "Help_StatusEffectsTitle", "Status Effects - Ailments") \
  X(Help_StatusEffectsText, "Help_StatusEffectsText", "Status Effects affects a unit's performance in battle.") \
  X(Help_StatusEffectsMagic, "Help_StatusEffectsMagic", "Status Effects - Magic") \
  X(Help_StatusEffectsMagicHelp, "Help_StatusEffectsMagicHelp", "A list of Status Effects Magic.") \
  X(Help_StatusEffectsMagicTitle, "Help_StatusEffectsMagicTitle", "Status Effects - Magic") \
  X(Help_StatusEffectsMagicText, "Help_StatusEffectsMagicText", "Status Effects affects a unit's performance in battle.") \
  X(Help_StatusEffectsMagic2, "Help_StatusEffectsMagic2", "Status Effects - Magic") \
  X(Help_StatusEffectsMagic2Help, "Help_StatusEffectsMagic2Help", "A list of Status Effects Magic.") \
  X(Help_StatusEffectsMagic2Title, "Help_StatusEffectsMagic2Title", "Status Effects - Magic") \
  X(Help_StatusEffectsMagic2Text, "Help_StatusEffectsMagic2Text", "Status Effects affects a unit's performance in battle.") \
  X(Help_StatusEffectsOther, "Help_StatusEffectsOther", "Status Effects - Other") \
  X(Help_StatusEffectsOtherHelp, "Help_StatusEffectsOtherHelp", "A list of other Status Effects.") \
  X(Help_StatusEffectsOtherTitle, "Help_StatusEffectsOtherTitle", "Status Effects - Other") \
  X(Help_StatusEffectsOtherText, "Help_StatusEffectsOtherText", "Status Effects affects a unit's performance in battle.") \
  X(Help_Stats, "Help_Stats", "Stats") \
  X(Help_Stats2, "Help_Stats2", "Stats") \
  X(Help_Stats3, "Help_Stats3", "Stats") \
  X(Help_StatsHelp, "Help_StatsHelp", "A list of unit Stats.") \
  X(Help_Stats2Help, "Help_StatsHelp2", "A list of unit Stats.") \
  X(Help_Stats3Help, "Help_StatsHelp3", "A list of unit Stats.") \
  X(Help_StatsTitle, "Help_StatsTitle", "Stats") \
  X(Help_StatsText, "Help_StatsText", "Stats determines the unit's performance in battle.") \
  X(Help_Town, "Help_Town", "Town") \
  X(Help_TownHelp, "Help_TownHelp", "Welcome to Smalltown.") \
  X(Help_TownTitle, "Help_TownTitle", "Town") \
  X(Help_TownText, "Help_TownText", "Smalltown is the place to rest and prepare. Rest at the Inn to restore HP and MP, trade at the shops, and visit the alchemist and the reforge.") \
  X(Help_Alchemy, "Help_Alchemy", "Alchemy") \
  X(Help_AlchemyHelp, "Help_AlchemyHelp", "Combine Items.") \
  X(Help_AlchemyTitle, "Help_AlchemyTitle", "Alchemy") \
  X(Help_AlchemyText, "Help_AlchemyText", "Alchemy combines items into a new one. Pick a recipe, gather the materials and the gold it asks for, then fuse them to create the result.") \
  X(Help_Reforge, "Help_Reforge", "Reforge") \
  X(Help_ReforgeHelp, "Help_ReforgeHelp", "Reforge an item into a different random item.") \
  X(Help_ReforgeTitle, "Help_ReforgeTitle", "Reforge") \
  X(Help_ReforgeText, "Help_ReforgeText", "Reforging turns an item into a different random item. It costs gold, and you can reforge again if you do not like the result.")

// Every entry is built on the first read of any of them and lives for the whole run.
class HelpStrings {
  // One ORV_TEXT_MEMBER call per row, in row order. The row Help_MapHelp, for example, reaches the
  // macro as three arguments: the field Help_MapHelp, the key "Help_MapHelp" and the text
  // "Navigating the World Map." Commas inside a quoted text do not split the arguments, so the
  // long battle text with "Attack, use a skill or an item" is still one argument. A field name may
  // appear once in the list, because two equal ones would declare the same member twice. A key may
  // repeat, as "Help_MovementHelp" does for the summary and the title of the movement topic.
  struct Data {
    ORV_HELP_STRINGS(ORV_TEXT_MEMBER)
  };
  // Data has to be declared above this line, because the return type names it. The function is
  // just declared here; its body comes from the ORV_TEXT_TABLE_DEFINE line in HelpStrings.cpp.
  // That line belongs in one source file: without it the accessors have no table to link against,
  // and a second copy elsewhere would define the same function twice. The result is a const
  // reference, so a reader gets the shared table itself without a copy and cannot change an entry
  // through it. Being private, it is reached through the public members below.
  static const Data& Table();

 public:
  // The same list with another macro, so the accessors cannot drift from the members of Data. Code
  // uses the field name, and the key can be spelled differently: the field Help_Stats2Help has the
  // key "Help_StatsHelp2", and a lookup by key needs the second spelling. When editing the list,
  // end each row but the last with a backslash and nothing after it. A missing backslash ends the
  // macro early, and a line comment inside it would swallow the rows that follow, because
  // continued lines are joined before comments are removed.
  ORV_HELP_STRINGS(ORV_TEXT_ACCESSOR)

  // Every entry with its field name, in table order.
  static std::span<const TextTableEntry> Entries();
};

}  // namespace Orv::Common
