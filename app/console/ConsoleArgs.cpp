/*
 * Reads the words typed after a console command and finds the running party for it. Failure takes
 * two forms: an unreadable word gives an empty optional, so that the command can phrase its own
 * refusal, while a missing required word or a missing party throws. Leader and InBattle do not
 * throw; without a party they answer null and false.
 */
#include "app/console/ConsoleArgs.h"

#include <charconv>
#include <stdexcept>

#include "framework/core/Tools.h"
#include "framework/text/ParseInt.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/units/UnitState.h"

namespace Orv::Rpg::ConsoleArgs {

const std::string& Arg(const Values& values, std::size_t index, std::string_view usage) {
  // Indexes start at 0 but the message counts from 1, so a missing index 0 reads "argument 1
  // missing".
  if (index >= values.size())
    throw std::invalid_argument("argument " + std::to_string(index + 1) + " missing (" + std::string(usage) + ")");
  return values[index];
}

bool Is(std::string_view word, std::string_view keyword) { return Common::Tools::IsEqualString(word, keyword); }

namespace {
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<int32_t> Int(std::string_view word) {
  // The game's reading of typed numbers allows blanks around them; a command word has none.
  std::string_view digits = word;
  // The sign is removed only for the digit check; the whole word is parsed afterwards. "-3"
  // passes, while "-" alone and " 5" give nothing.
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (!Digit(c)) return std::nullopt;
  return Common::TryParseInt32(word);
}

std::optional<float> Decimal(std::string_view word) {
  std::string_view text = word;
  // from_chars accepts a leading minus but no plus, so the plus is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::string_view body = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  bool digits = false, point = false;
  for (char c : body) {
    if (Digit(c)) digits = true;
    else if (c == '.' && !point) point = true;
    else return std::nullopt;
  }
  // Refuses "." and "-", which hold no wrong character but also no digit.
  if (!digits) return std::nullopt;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> Bool(std::string_view word) {
  if (Is(word, "true")) return true;
  if (Is(word, "false")) return false;
  return std::nullopt;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

PlayerParty& Party() {
  PlayerParty* party = RpgController::PlayerParty();
  if (!party) throw std::runtime_error("no running game (the party is missing)");
  return *party;
}

Engine::GameObject* Leader() {
  PlayerParty* party = RpgController::PlayerParty();
  return party ? party->GetLeader() : nullptr;
}

bool InBattle() {
  const Engine::GameObject* leader = Leader();
  // A leader without a unit state counts as out of battle too.
  const UnitState* state = leader ? leader->GetComponent<UnitState>() : nullptr;
  return state && state->inBattle();
}

}  // namespace Orv::Rpg::ConsoleArgs
