/*
 * Gives each fixed interface text a name in code, a key for translation and an English wording,
 * all taken from one row list. The list is expanded into the private storage struct, into the
 * public accessors and, through LocStrings.cpp, into the definitions, so these stay in step when a
 * row is added or removed. Some texts are complete, while others are patterns whose numbered
 * placeholders suit FormatText. The colour tags at the end stand apart from the list: they are
 * plain constants to be put around a finished text.
 */
#pragma once
#include <span>

#include "framework/text/TextTable.h"

namespace Orv::Common {

// The interface's fixed texts: field, key into the language tables, English text. Several
// fields share one key on purpose (the language tables translate the key once).
#define ORV_LOC_STRINGS(X)                                                                         \
  X(SceneTitle, "Scene/Title", "Title")                                                            \
  X(SceneMap, "Scene/Map", "Map")                                                                  \
  X(SceneTown, "Scene/Town", "Town")                                                               \
  X(SceneFloor, "Scene/Floor", "Floor")                                                            \
  X(SceneEvilCave, "Scene/EvilCave_1", "Evil Cave")                                                \
  X(SceneEvilTower, "Scene/EvilTower_1", "Evil Tower")                                             \
  X(SceneCastle, "Scene/Castle", "Evil Tower Basement")                                            \
  X(SceneCave, "Scene/Cave", "Hidden Shrine")                                                      \
  X(SceneGrass, "Scene/Grass", "Small Forest")                                                     \
  X(SceneLava, "Scene/Lava", "Labyrinth of Flames")                                                \
  X(SceneRuins, "Scene/Ruins", "Water Ruins")                                                      \
  X(SceneTunnel, "Scene/Tunnel", "Wind Fortress")                                                  \
  X(SkipCutscenePrompt, "Cutscene/SkipCutscene", "Skip Cutscene?")                                 \
  X(PromptSkip, "Prompts/Skip", "Skip")                                                            \
  X(PromptBack, "Prompts/Back", "Back")                                                            \
  X(PromptNav, "Prompts/Nav", "Select")                                                            \
  X(SaveAutosave, "Constants/SaveAutosave", "Autosave")                                            \
  X(SaveSaveSlot, "Constants/SaveSaveSlot", "Save")                                                \
  X(InventoryFull, "Constants/InventoryFull", "Equipment Inventory is full!")                      \
  X(Equipment, "Constants/Equipment", "Equipment")                                                 \
  X(On, "Constants/On", "On")                                                                      \
  X(Off, "Constants/Off", "Off")                                                                   \
  X(Full, "Constants/Full", "Full")                                                                \
  X(DontSync, "Constants/DontSync", "Don't Sync")                                                  \
  X(EveryVBlank, "Constants/EveryVBlank", "Every V-Blank")                                         \
  X(Auto, "Constants/Auto", "Auto")                                                                \
  X(InputXbox, "Constants/InputXbox", "XYAB")                                                      \
  X(InputPs, "Constants/Auto", "STXO")                                                             \
  X(InputNin, "Constants/Auto", "YXBA")                                                            \
  X(InputSteam, "Constants/Auto", "Steam")                                                         \
  X(LayoutDefault, "Constants/LayoutDefault", "Default")                                           \
  X(KeyboardLayoutArrowKeys, "Constants/KeyboardLayoutArrowKeys", "Arrow Keys")                    \
  X(KeyboardLayoutCompact, "Constants/KeyboardLayoutCompact", "Compact")                           \
  X(KeyboardLayoutTyper, "Constants/KeyboardLayoutTyper", "Typer")                                 \
  X(KeyboardLayoutAZERTY, "Constants/KeyboardLayoutAZERTY", "AZERTY")                              \
  X(ControllerLayoutOldSchool, "Constants/ControllerLayoutOldSchool", "Old School")                \
  X(Currency, "Constants/Currency", "G")                                                           \
  X(TechPoints, "Constants/TechPoints", "Tech Points")                                             \
  X(Empty, "Constants/Empty", "Empty")                                                             \
  X(Remove, "Constants/Remove", "Remove")                                                          \
  X(Open, "Constants/Open", "Open")                                                                \
  X(Talk, "Constants/Talk", "Talk")                                                                \
  X(Use, "Constants/Use", "Use")                                                                   \
  X(Inspect, "Constants/Inspect", "Inspect")                                                       \
  X(Read, "Constants/Read", "Read")                                                                \
  X(Own, "Constants/Qty", "Own")                                                                   \
  X(Qty, "Constants/Qty", "x")                                                                     \
  X(Price, "Constants/Price", "Price")                                                             \
  X(SellPrice, "Constants/SellPrice", "Sell Price")                                                \
  X(Received, "Constants/Recieved", "Received")                                                    \
  X(Info, "Constants/Info", "Info")                                                                \
  X(Flee, "Constants/Flee", "Flee")                                                                \
  X(FleeFailed, "Constants/FleeFailed", "Flee Failed")                                             \
  X(Teleport, "Constants/Teleport", "Teleport")                                                    \
  X(TeleportPrompt, "Constants/TeleportPrompt", "Teleport out of the Dungeon?")                    \
  X(Floor, "Constants/Floor", "Floor")                                                             \
  X(Location, "Constants/Location", "Location")                                                    \
  X(Explore, "Constants/Explore", "Explore")                                                       \
  X(Completed, "Constants/Completed", "Completed")                                                 \
  X(Buy, "Constants/Buy", "Buy")                                                                   \
  X(Sell, "Constants/Sell", "Sell")                                                                \
  X(BuyDesc, "Constants/BuyDesc", "Buy items from the shop.")                                      \
  X(SellDesc, "Constants/SellDesc", "Sell items from your inventory.")                             \
  X(BuySell, "Constants/BuySell", "Buy/Sell")                                                      \
  X(Press, "Constants/Press", "Press")                                                             \
  X(CastOn, "Constants/CastOn", "Cast {0} on {1}.")                                                \
  X(QuestComplete, "Constants/QuestComplete", "Quest Complete")                                    \
  X(UseItem, "Constants/UseItem", "Use {0}")                                                       \
  X(HoldAC, "Constants/HoldAC", "HOLD")                                                            \
  X(Encounters, "Constants/Encounters", "Encounters")                                              \
  X(Stats, "Constants/Stats", "Stats")                                                             \
  X(Skills, "Constants/Skills", "Skills")                                                          \
  X(Element, "Constants/Element", "Element")                                                       \
  X(StatusEffects, "Constants/StatusEffects", "Status Effects")                                    \
  X(Rewards, "Constants/Rewards", "Rewards")                                                       \
  X(Lv, "Constants/Lv", "Lv")                                                                      \
  X(Max, "Constants/Max", "Max")                                                                   \
  X(InsertMissingPiece, "Constants/InsertMissingPiece", "Insert the missing piece?")               \
  X(InsertBatteries, "Constants/InsertBatteries", "Insert the batteries?")                         \
  X(TradeFish, "Constants/TradeFish", "Trade your fish?")                                          \
  X(ContinueGame, "Constants/ContinueGame", "Continue")                                            \
  X(NewGame, "Constants/New Game", "New Game")                                                     \
  X(LoadGame, "Constants/Load Game", "Load Game")                                                  \
  X(SaveGame, "Constants/Save Game", "Save Game")                                                  \
  X(Settings, "Constants/Settings", "Settings")                                                    \
  X(Credits, "Constants/Credits", "Credits")                                                       \
  X(Quit, "Constants/Quit", "Quit")                                                                \
  X(QuitGamePrompt, "Constants/QuitGamePrompt", "Quit Game?")                                      \
  X(QuitToTitle, "Constants/QuitToTitleScreen", "Quit To Title Screen")                            \
  X(QuitToDesktop, "Constants/QuitToDesktop", "Quit To Desktop")                                   \
  X(ExitGame, "Constants/ExitGame", "Exit Game")                                                   \
  X(Close, "Constants/Close", "Close")                                                             \
  X(LoadGamePromptLong, "Constants/LoadGamePromptLong", "Load {0}?\nAny unsaved progress will be discarded.") \
  X(LoadGamePromptShort, "Constants/LoadGamePromptShort", "Load {0}?")                             \
  X(SaveGamePromptOverwrite, "Constants/SaveGamePromptOverwrite", "Overwrite {0}?")                \
  X(Yes, "Constants/Yes", "Yes")                                                                   \
  X(No, "Constants/No", "No")                                                                      \
  X(Cancel, "Constants/Cancel", "Cancel")                                                          \
  X(OK, "Constants/OK", "OK")                                                                      \
  X(Menu, "Constants/Menu", "Menu")                                                                \
  X(Party, "Constants/Party", "Party")                                                             \
  X(Map, "Constants/Map", "Map")                                                                   \
  X(Interact, "Constants/Interact", "Interact")                                                    \
  X(MenuMainMenu, "Menu/MainMenu", "MainMenu")                                                     \
  X(MenuBattle, "Menu/BattleCommand", "Battle Command")                                            \
  X(MenuBattleItem, "Menu/BattleItem", "Use Item")                                                 \
  X(MenuBattleAbility, "Menu/BattleAbility", "Use Skill")                                          \
  X(MenuBattleTarget, "Menu/BattleTarget", "Choose Target")                                        \
  X(MenuShop, "Menu/Shop", "Shop")                                                                 \
  X(MenuEquipment, "Menu/Equipment", "Equipment")                                                  \
  X(MenuTown, "Menu/Town", "Town")                                                                 \
  X(MenuSmallTown, "Menu/Town", "Smalltown")                                                       \
  X(MenuSmallTownHelp, "Menu/Town", "Welcome to Smalltown! Please enjoy your stay!")               \
  X(MenuOptions, "Menu/Options", "Options")                                                        \
  X(MenuMap, "Menu/Map", "Map")                                                                    \
  X(MenuMapHelp, "Menu/MapHelp", "Choose a floor to teleport.")                                    \
  X(MenuParty, "Menu/Party", "Party Menu")                                                         \
  X(MenuPartySelect, "Menu/PartySelect", "Hero Select")                                            \
  X(MenuPartySelectHelp, "Menu/PartySelectHelp", "Select {0}.")                                    \
  X(MenuPartyTech, "Menu/PartyTech", "Perks")                                                      \
  X(MenuQuest, "Menu/Quest", "Quest")                                                              \
  X(MenuReforge, "Menu/Reforge", "Reforge")                                                        \
  X(MenuSort, "Menu/MenuSort", "Sort")                                                             \
  X(MenuBestiary, "Menu/MenuBestiary", "Bestiary")                                                 \
  X(MenuBestiaryHelp, "Menu/MenuBestiaryHelp", "View the list of monsters encountered.")           \
  X(MenuHelp, "Menu/MenuHelp", "User Guide")                                                       \
  X(MenuHelpHelp, "Menu/MenuHelp", "View the Game's user manual.")                                 \
  X(InnModal, "Menu/InnModal", "Rest at the Inn?\n[Restore HP and MP]\nPrice: {0}G")               \
  X(InnMessage, "Menu/InnMessage", "Party HP and MP restored.")                                    \
  X(MenuAlchemy, "Menu/MenuAlchemy", "Alchemy")                                                    \
  X(MenuAlchemyHelp, "Menu/MenuAlchemyHelp", "Combine items to form a new one.")                   \
  X(NotEnoughGold, "Menu/NotEnoughGold", "Not Enough Gold!")                                       \
  X(Result, "Menu/Result", "Result")                                                               \
  X(Requirements, "Menu/Requirements", "Requirements")                                             \
  X(RequirementsNotMet, "Menu/RequirementsNotMet", "Insufficient materials. Requirements not met!") \
  X(Current, "Menu/Current", "Current")                                                            \
  X(Replace, "Menu/Replace", "Replace")                                                            \
  X(Fuze, "Menu/Fuze", "Fuse")                                                                     \
  X(FuzeHelp, "Menu/FuzeHelp", "Fuze items using alchemy to form a new result.")                   \
  X(Collect, "Menu/Collect", "Collect")                                                            \
  X(CollectHelp, "Menu/CollectHelp", "Collect reforged item: ")                                    \
  X(Reforge, "Menu/Reforge", "Reforge")                                                            \
  X(ReforgeAgain, "Menu/ReforgeAgain", "Reforge again.")                                           \
  X(ReforgeAgainHelp, "Menu/ReforgeAgainHelp", "Spend more gold and reforge the item again.")      \
  X(LearnTech, "Menu/Learn", "Learn {0}?")                                                         \
  X(Recover, "Menu/Recover", "Recover")                                                            \
  X(RecoverHelp, "Menu/RecoverHelp", "Use items or skills to restore your party.")                 \
  X(Techniques, "Menu/Techniques", "Techniques")                                                   \
  X(TechniquesHelp, "Menu/TechniquesHelp", "Use Tech Points to learn a new Technique.")            \
  X(Equip, "Menu/Equip", "Equip")                                                                  \
  X(EquipHelp, "Menu/EquipHelp", "Equip an item for your party.")                                  \
  X(Inventory, "Menu/Inventory", "Inventory")                                                      \
  X(InventoryHelp, "Menu/InventoryHelp", "View the party's inventory.")                            \
  X(HelpAndStatus, "Menu/HelpAndStatus", "Help and Status")                                        \
  X(HelpAndStatusHelp, "Menu/HelpAndStatusHelp", "Check the Help Manual and view your party's status.") \
  X(Quest, "Menu/Quest", "Quest")                                                                  \
  X(QuestHelp, "Menu/QuestHelp", "View the party's quest logs.")                                   \
  X(Display, "Options/Display", "Display")                                                         \
  X(DisplayHelp, "Options/DisplayHelp", "Change the Display and Graphics settings.")               \
  X(Audio, "Options/Audio", "Audio")                                                               \
  X(AudioHelp, "Options/AudioHelp", "Change the Audio settings.")                                  \
  X(Controls, "Options/Controls", "Controls")                                                      \
  X(ControlsHelp, "Options/ControlsHelp", "Change the Controls settings.")                         \
  X(BattleMiss, "Battle/Miss", "Miss")                                                             \
  X(BattleImmune, "Battle/Immune", "Immune")                                                       \
  X(BattleResist, "Battle/Resist", "Resist")                                                       \
  X(BattleStealFailed, "Battle/StealFailed", "Steal Failed!")                                      \
  X(BattleStealNone, "Battle/StealNone", "No item to steal!")                                      \
  X(BattleStoleItem, "Battle/StoleItem", "Stole")                                                  \
  X(BattleBlocked, "Battle/Blocked", "Blocked")                                                    \
  X(BattleWeakness, "Battle/Weakness", "Weakness")                                                 \
  X(BattleFatal, "Battle/Fatal", "Fatal")                                                          \
  X(MobileNoThanksContinue, "Mobile/NoThanksContinue", "No thanks! Continue playing...")           \
  X(MobileContinue, "Mobile/Continue", "Continue playing...")                                      \
  X(MobileBuy, "Mobile/Buy", "Buy")                                                                \
  X(MobileRestore, "Mobile/Restore", "Restore Purchases")

// Every entry is built on the first read of any of them and lives for the whole run.
class LocStrings {
  // Each row gives one member, even where rows share a key: MenuReforge and Reforge are two
  // members that both carry "Menu/Reforge". A language table still needs that key once, and must
  // not list it twice, because Loc::LoadLanguage rejects a table with a repeated key. Keys are
  // matched exactly, including case, slashes and spaces. The field NewGame, for example, has the
  // key "Constants/New Game" with a space, so a table row spelled "Constants/NewGame" would be a
  // different key. Renaming a field touches just the code that uses it, while changing a key also
  // affects the language tables.
  struct Data {
    ORV_LOC_STRINGS(ORV_TEXT_MEMBER)
  };
  // Declared here and given its body by the ORV_TEXT_TABLE_DEFINE line in LocStrings.cpp, which
  // must name this class and this list. Data is nested in the class, so it is a different type
  // from the Data in HelpStrings, and the two tables share nothing but the macros that shape them.
  // Since the first read builds the whole table, that read costs more than later ones, however
  // small the text asked for. The const reference lets the accessors read the entries in place.
  static const Data& Table();

 public:
  // Patterns are read through the same accessors as complete texts, and the caller has to fill
  // them. CastOn is "Cast {0} on {1}.", which FormatText turns into "Cast Heal on Dorvan." for the
  // arguments "Heal" and "Dorvan". The numbers choose the argument, not the position, so a
  // translation may put {1} before {0}. When a text gains a placeholder, its callers must pass one
  // more argument, or the placeholder is shown as written. Accessors share the class scope with
  // Data, Table, Entries and the colour tags, so a row must not reuse one of those names.
  ORV_LOC_STRINGS(ORV_TEXT_ACCESSOR)

  // Rich-text colour tags, closed by "</color>"; the same in every language.
  static constexpr const char* UIWhite = "<color=#ffffff>";
  // The six digits are red, green and blue, two hexadecimal digits each. Here 2e is 2 * 16 + 14 =
  // 46, cc is 204 and 71 is 113, out of 255, so green is the strongest part. A tag just opens the
  // colour. The text follows it and the closing tag comes last, as in std::string(UIGreen) + text
  // + the closing tag. If the closing tag is left out, text appended later also falls inside the
  // coloured part.
  static constexpr const char* UIGreen = "<color=#2ecc71>";
  // Red 231, green 76 and blue 60, from e7, 4c and 3c. The constant is a pointer to characters and
  // not a std::string, so + cannot join it to a literal or to another tag: UIRed + "No" does not
  // compile, while std::string(UIRed) + "No" does. In the same way, == between two such pointers
  // compares addresses and not letters, so a comparison needs a std::string_view on one side. The
  // characters belong to a string literal that lives for the whole run, so the pointer may be kept
  // and must not be freed.
  static constexpr const char* UIRed = "<color=#e74c3c>";
  // Red 52, green 152 and blue 219, from 34, 98 and db. Each opening tag in this group is 15
  // characters long and the closing tag adds 8, so a coloured text is 23 characters longer than
  // what the player reads: "Open" grows from 4 to 27. Cut, pad or measure a text before the tags
  // go on. Keeping the first 10 characters of a coloured text, for example, would leave a broken
  // piece of the opening tag and none of the words.
  static constexpr const char* UIBlue = "<color=#3498db>";
  // Red 155, green 89 and blue 182, from 9b, 59 and b6. The tag holds no brace, so FormatTextArgs
  // copies it unchanged, whether it stands in the pattern or in an argument. Putting the tags
  // around an argument colours that part alone: LearnTech is "Learn {0}?", and with a coloured
  // skill name as the argument, "Learn " and the question mark stay outside the tags. The
  // translated pattern then needs no tags of its own.
  static constexpr const char* UIPurple = "<color=#9b59b6>";
  // Red 241, green 196 and blue 15, from f1, c4 and 0f; the zero in 0f must stay, or the colour
  // would have five digits. Like the other tags it is a static constexpr member, defined where it
  // stands, so LocStrings.cpp needs no line for it. It is no row of ORV_LOC_STRINGS either, so it
  // has no key and does not show up in Entries. The tag has no comma, double quote or backslash,
  // the characters that SplitCells and CleanCell act on, so it would pass through a cell read by
  // Loc::LoadFile unchanged.
  static constexpr const char* UIYellow = "<color=#f1c40f>";

  // Every entry with its field name, in table order (for checks and translators' exports).
  static std::span<const TextTableEntry> Entries();
};

}  // namespace Orv::Common
