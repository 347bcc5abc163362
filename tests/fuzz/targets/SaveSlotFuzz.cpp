// Save slots: the first line is a slot name, the rest the slot's content. Only the game's own
// names reach a file, every byte comes back, and the scramble undoes itself.
#include <algorithm>

#include "engine/core/Application.h"
#include "framework/game/SaveHelper.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace Orv;
using Common::SaveHelper;
using Orv::Fuzz::Check;

namespace {
// Splits the input into slot name and content, checks that IsValidSlotName and SlotPath agree on
// the name, and for a valid one writes the file, reads it back and looks for it in the listing.
// The content then goes through the scramble and back, under the game's key and under the slot
// name. CheckScramble accepts a refusal only for an empty key or for text that Utf8ToUtf16 refuses
// as well.
void CheckScramble(std::string_view text, std::string_view key) {
  std::string scrambled;
  try {
    scrambled = SaveHelper::XORry(text, key);
  } catch (const std::invalid_argument&) {
    bool badText = false;
    try {
      SaveHelper::Utf8ToUtf16(text);
    } catch (const std::invalid_argument&) {
      badText = true;
    }
    Check(badText || key.empty(), "the scramble refused sound text");
    return;
  }
  Check(!key.empty(), "the scramble took an empty key");
  Check(scrambled.size() == text.size(), "the scramble changed the length");
  Check(SaveHelper::XORry(scrambled, key) == text, "the scramble does not undo itself");
}
}  // namespace

ORV_FUZZ_TARGET(save_slots) {
  std::size_t nl = input.find('\n');
  // Without a newline nl is npos, so the whole input becomes the name and the content is empty.
  std::string_view slot = input.substr(0, nl);
  std::string_view content = nl == std::string_view::npos ? std::string_view() : input.substr(nl + 1);

  bool valid = SaveHelper::IsValidSlotName(slot);
  try {
    auto path = SaveHelper::SlotPath(slot, "Save", ".sav");
    Check(valid, "a refused slot name made a path");
    Check(path.parent_path() == Engine::Application::PersistentDataPath() / "Save" &&
              path.filename() == std::string(slot) + ".sav",
          "a slot path leaves the save folder");
  } catch (const std::invalid_argument&) {
    Check(!valid, "a valid slot name was refused");
  }
  if (valid) {
    SaveHelper::WriteSlotFile(slot, "Save", ".sav", content);
    Check(SaveHelper::FileExists(slot, "Save", ".sav"), "a written slot does not exist");
    Check(SaveHelper::ReadSlotFile(slot, "Save", ".sav") == content, "a slot file lost bytes");
    auto paths = SaveHelper::GetSaveFilePaths("Save", ".sav");
    Check(std::count(paths.begin(), paths.end(), SaveHelper::SlotPath(slot, "Save", ".sav")) == 1,
          "the listing misses the slot");
  }

  CheckScramble(content, SaveHelper::SaveKey());
  // CheckScramble puts a refusal down to the text or an empty key, so a name whose bytes might
  // themselves be refused is not used as a key.
  bool asciiName = std::all_of(slot.begin(), slot.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (asciiName) CheckScramble(content, slot);
  // Over 16-bit units: any units, any non-empty key.
  std::u16string units(content.size() / 2, u'\0');
  // Low byte first: 0x41 0x00 becomes 0x0041. An odd last byte is dropped, so 5 bytes give 2
  // units.
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(content[2 * i]) |
                                     (static_cast<unsigned char>(content[2 * i + 1]) << 8));
  // The key is 1 to 7 units long: 9 units give a key of 3. substr cuts it to what is there, so 6
  // units give 6, not 7.
  std::u16string key = units.empty() ? std::u16string(u"k") : units.substr(0, 1 + units.size() % 7);
  Check(SaveHelper::XORry(SaveHelper::XORry(units, key), key) == units, "the 16-bit scramble does not undo itself");
}
