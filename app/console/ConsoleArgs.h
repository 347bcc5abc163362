#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orv::Engine {
class GameObject;
}

namespace Orv::Rpg {

class PlayerParty;

// What the game's console commands share: reading their words and finding the running game.
namespace ConsoleArgs {

using Values = std::vector<std::string>;

// The word at `index`; a word that was not typed fails the command (the console prints the
// error line) before it changes anything.
const std::string& Arg(const Values& values, std::size_t index, std::string_view usage);
// "all", "add" and the like, in any case.
bool Is(std::string_view word, std::string_view keyword);
// A whole number in plain decimal form ("5", "-3"); nothing for anything else.
std::optional<int32_t> Int(std::string_view word);
// A decimal number in plain form ("2.5", "-1", ".5"): no exponent, no "nan" or "inf".
std::optional<float> Decimal(std::string_view word);
// "true" or "false" in any case.
std::optional<bool> Bool(std::string_view word);
const char* BoolText(bool value);

// The running party; a command run without one fails.
PlayerParty& Party();
// The leader, when the party has one.
Engine::GameObject* Leader();
// The leader's in-battle flag: no leader is not in battle.
bool InBattle();

}  // namespace ConsoleArgs
}  // namespace Orv::Rpg
