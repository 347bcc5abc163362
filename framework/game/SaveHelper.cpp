/*
 * Maps save slot names to files under the persistent data folder, reads and writes their text,
 * converts between UTF-8 and UTF-16, applies a repeating-key XOR and stores the settings record as
 * JSON. Calls that take a slot name go through SlotPath, which refuses a malformed name before a
 * path is built. Slot and settings writes both end in WriteTextFile, which claims the data folder
 * first. The slot calls pass text through as it is; a caller that wants the XOR runs it separately
 * with a key of its choice.
 */
#include "framework/game/SaveHelper.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/core/Files.h"
#include "framework/game/GameOptions.h"

namespace Orv::Common {

namespace fs = std::filesystem;
using Engine::Application;

namespace {

std::string& KeyStore() {
  static std::string key(SaveHelper::kDefaultSaveKey);
  return key;
}

bool IsAsciiLetters(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  // Keeps the subtraction below from wrapping around when the text is the shorter one.
  if (suffix.size() > text.size()) return false;
  auto tail = text.substr(text.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(),
                    [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

// Sets every member that the file does not hold to 0, as in a new record.
struct ZeroMissing {
  const Engine::Json& j;
  template <class T, class... Options>
  void operator()(const char* name, T& value, Options...) {
    if (!j.contains(name)) value = T{};
  }
};

[[noreturn]] void BadUtf8(std::size_t at) {
  throw std::invalid_argument("text is not valid UTF-8 (byte " + std::to_string(at) + ")");
}

struct Utf8Char {
  char32_t cp;
  std::size_t length;
};

// The character at byte `i`; std::invalid_argument for bad, overlong or surrogate sequences.
Utf8Char DecodeUtf8(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  // The top bits of the lead byte tell how many bytes follow: 0 for ASCII, 110 one, 1110 two,
  // 11110 three. Another pattern, such as a continuation byte in lead position, is refused.
  const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  // Index i + extra is the character's last byte, so this check must come before the loop reads
  // ahead.
  if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) BadUtf8(i);
  // The lead byte gives the top bits and each further byte adds six: E2 82 AC starts as 0x2,
  // becomes 0x82 and ends as 0x20AC.
  char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) BadUtf8(i + k);
    cp = (cp << 6) | (c & 0x3F);
  }
  // Smallest code point that needs each length. C0 80 decodes to 0, which is below 0x80, and is
  // refused as overlong.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) BadUtf8(i);
  return {cp, static_cast<std::size_t>(extra) + 1};
}

// Expects a valid code point and picks the shortest form by its size: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

// The reference is to the shared string itself, so a later SetSaveKey changes what its holder
// sees.
const std::string& SaveHelper::SaveKey() { return KeyStore(); }

void SaveHelper::SetSaveKey(std::string key) {
  // Checked before the store changes, so a refused key leaves the old one in force. Letters only
  // also meets the ASCII rule of the UTF-8 XORry.
  if (!IsAsciiLetters(key)) throw std::invalid_argument("the save key must be a non-empty text of ASCII letters");
  KeyStore() = std::move(key);
}

// "saveslot12" passes, while "saveslot", "saveslot07" and "SaveSlot1" do not. Refusing a leading
// zero gives each number a single spelling, and nine digits still fit a 32-bit integer.
bool SaveHelper::IsValidSlotName(std::string_view saveSlot) {
  for (std::string_view prefix : {std::string_view("autosave"), std::string_view("saveslot")}) {
    if (saveSlot.substr(0, prefix.size()) != prefix) continue;
    auto number = saveSlot.substr(prefix.size());
    return !number.empty() && number.size() <= 9 && number[0] != '0' &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  return false;
}

fs::path SaveHelper::SlotPath(std::string_view saveSlot, std::string_view folderName,
                              std::string_view fileExtension) {
  if (!IsValidSlotName(saveSlot))
    throw std::invalid_argument("invalid save slot name '" + std::string(saveSlot) +
                                "' (expected \"autosave\" or \"saveslot\" followed by a number)");
  return Application::PersistentDataPath() / folderName / (std::string(saveSlot) + std::string(fileExtension));
}

// A malformed slot name still throws from SlotPath; a file system error just gives false.
bool SaveHelper::FileExists(std::string_view saveSlot, std::string_view folderName, std::string_view fileExtension) {
  std::error_code ec;
  return fs::is_regular_file(SlotPath(saveSlot, folderName, fileExtension), ec);
}

// Matches by extension alone, without checking slot names. The order is unspecified, and a folder
// that does not exist throws from the directory iterator.
std::vector<fs::path> SaveHelper::GetSaveFilePaths(std::string_view folderName, std::string_view fileExtension) {
  std::vector<fs::path> out;
  // Direct children only: slots are read back from the folder itself by their names.
  for (const auto& entry : fs::directory_iterator(Application::PersistentDataPath() / folderName)) {
    std::error_code ec;
    if (entry.is_regular_file(ec) && EndsWithIgnoreCase(entry.path().filename().string(), fileExtension))
      out.push_back(entry.path());
  }
  return out;
}

void SaveHelper::WriteSlotFile(std::string_view saveSlot, std::string_view folderName,
                               std::string_view fileExtension, std::string_view content) {
  auto path = SlotPath(saveSlot, folderName, fileExtension);
  // Lets the first save into a new folder succeed; an existing folder is left alone.
  fs::create_directories(path.parent_path());
  WriteTextFile(path, content);
}

std::string SaveHelper::ReadSlotFile(std::string_view saveSlot, std::string_view folderName,
                                     std::string_view fileExtension) {
  return ReadTextFile(SlotPath(saveSlot, folderName, fileExtension));
}

// XOR is its own inverse, so the same call with the same key restores the text. A key shorter than
// the text repeats from its start.
std::u16string SaveHelper::XORry(std::u16string_view text, std::u16string_view key) {
  if (key.empty()) throw std::invalid_argument("XORry needs a non-empty key");
  std::u16string out(text.size(), u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char16_t>(text[i] ^ key[i % key.size()]);
  return out;
}

std::string SaveHelper::XORry(std::string_view text, std::string_view key) {
  // A non-ASCII key could turn a surrogate into a lone one, which no UTF-8 file can hold.
  if (std::any_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    throw std::invalid_argument("XORry over UTF-8 text needs an ASCII key");
  if (key.empty()) throw std::invalid_argument("XORry needs a non-empty key");
  // The same as over 16-bit units, worked on the UTF-8 bytes in place: an ASCII key changes only
  // a unit's low seven bits, so every character keeps its length in bytes.
  std::string out(text);
  std::size_t k = 0;
  // Called once per UTF-16 unit, not per byte: a character of up to three bytes uses one key
  // character and a four-byte one uses two. This keeps the key in step with the 16-bit overload.
  const auto next = [&] {
    const auto c = static_cast<unsigned char>(key[k]);
    if (++k == key.size()) k = 0;
    return static_cast<char32_t>(c);
  };
  for (std::size_t i = 0; i < out.size();) {
    if (static_cast<unsigned char>(out[i]) < 0x80) {
      out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ next());
      ++i;
      continue;
    }
    // Reading from text is equivalent to reading from out here, as only bytes before i have been
    // rewritten.
    const Utf8Char c = DecodeUtf8(text, i);
    char32_t cp = c.cp;
    // The low seven bits cannot carry a character below 0x80 or 0x800, nor into the surrogate
    // range, since those borders are multiples of 0x80.
    if (cp < 0x10000) {
      cp ^= next();
    } else {
      // Split into the surrogates UTF-16 would use, so that each half meets its own key character.
      // U+1F600 is D83D DE00; with the key "ab" the halves become D85C DE62, which join again as
      // U+27262.
      const char32_t v = cp - 0x10000;
      const char32_t high = (0xD800 + (v >> 10)) ^ next();
      const char32_t low = (0xDC00 + (v & 0x3FF)) ^ next();
      cp = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    }
    // Rewritten over its own bytes: the continuation bytes carry six bits each from the end.
    for (std::size_t b = c.length - 1; b > 0; --b, cp >>= 6)
      out[i + b] = static_cast<char>(0x80 | (cp & 0x3F));
    // After the shifts cp holds just the lead byte's payload. Entry 0 is not reached, because
    // ASCII was handled above.
    static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    out[i] = static_cast<char>(kLead[c.length - 1] | cp);
    i += c.length;
  }
  return out;
}

std::u16string SaveHelper::Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // UTF-16 needs at most one unit per UTF-8 byte, so this is always enough.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8(text, i);
    if (c.cp >= 0x10000) {
      // Taking off 0x10000 leaves 20 bits, ten for each surrogate.
      const char32_t v = c.cp - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c.cp));
    }
    i += c.length;
  }
  return out;
}

std::string SaveHelper::Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate counts only with a low one right after it, and the extra step of i skips
    // that second half. The next branch refuses either half on its own.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      throw std::invalid_argument("text holds an unpaired surrogate at unit " + std::to_string(i));
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::string SaveHelper::ReadTextFile(const fs::path& path, std::size_t maxBytes) {
  return Engine::Files::ReadRegular(path, maxBytes);
}

void SaveHelper::WriteTextFile(const fs::path& path, std::string_view content) {
  std::string reason;
  // The claim comes before the file is touched, so a refusal leaves the existing content as it was
  // and reaches the caller with its reason.
  if (!Application::ClaimPersistentData(&reason))
    throw fs::filesystem_error("not written: " + reason, path, std::make_error_code(std::errc::device_or_resource_busy));
  Engine::Files::ReplaceDurably(path, content);
}

std::vector<std::string> SaveHelper::LoadGameSettings(std::string_view settingFileName, GameOptions& gameOptions,
                                                      const GameOptionsData& fallback) {
  auto path = Application::PersistentDataPath() / settingFileName;
  auto json = Engine::Json::parse(ReadTextFile(path, kMaxSettingsBytes));
  if (!json.is_object()) throw std::runtime_error(std::string("expected a JSON object, got ") + json.type_name());
  // Filled as a local copy and assigned at the end, so an exception on the way leaves
  // gameOptions.data unchanged.
  GameOptionsData data = fallback;
  auto problems = Engine::FromJson(json, data);
  // The fallback is meant for members present with a bad value; absent ones become 0. With a
  // fallback quality of 3, a file without "quality" therefore loads 0.
  ZeroMissing zero{json};
  data.Fields(zero);
  gameOptions.data = data;
  return problems;
}

// Writes the record as it stands; bringing it up to date with the running game is up to the
// caller.
void SaveHelper::SaveGameSettings(std::string_view settingFileName, const GameOptions& gameOptions) {
  auto path = Application::PersistentDataPath() / settingFileName;
  fs::create_directories(path.parent_path());
  WriteTextFile(path, Engine::ToJsonText(gameOptions.data, Engine::JsonLayout::Indented));
}

}  // namespace Orv::Common
