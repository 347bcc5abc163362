#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "framework/game/GameOptionsData.h"

namespace Orv::Common {

class GameOptions;

// File helpers of the save slots and the settings file, all under the persistent data folder.
class SaveHelper {
 public:
  // The scramble key every save file depends on; it must never change.
  static constexpr std::string_view kDefaultSaveKey = "VelloraQuillStone";
  static const std::string& SaveKey();
  // Replaces the key (ASCII letters only, so that the scramble keeps every text unit in its
  // range and a scrambled text stays valid UTF-8).
  static void SetSaveKey(std::string key);

  // Slot names reach file paths, so only the names the game makes are accepted:
  // "autosave" or "saveslot" followed by a number from 1.
  static bool IsValidSlotName(std::string_view saveSlot);
  // persistent folder/folderName/saveSlot+fileExtension; std::invalid_argument for a bad name.
  static std::filesystem::path SlotPath(std::string_view saveSlot, std::string_view folderName,
                                        std::string_view fileExtension);

  static bool FileExists(std::string_view saveSlot, std::string_view folderName, std::string_view fileExtension);
  // Every file directly in the folder whose name ends with the extension, ignoring case, in
  // listing order (subfolders are not searched). A missing folder throws
  // std::filesystem::filesystem_error.
  static std::vector<std::filesystem::path> GetSaveFilePaths(std::string_view folderName,
                                                             std::string_view fileExtension);

  // Slot files are read and written byte for byte; the folder is created when missing.
  static void WriteSlotFile(std::string_view saveSlot, std::string_view folderName, std::string_view fileExtension,
                            std::string_view content);
  static std::string ReadSlotFile(std::string_view saveSlot, std::string_view folderName,
                                  std::string_view fileExtension);

  // Each 16-bit text unit XOR the key's unit at the same index modulo the key's length; its own
  // inverse. std::invalid_argument for an empty key.
  static std::u16string XORry(std::u16string_view text, std::u16string_view key);
  // The same over UTF-8 text; the key must be ASCII. std::invalid_argument for bad UTF-8.
  static std::string XORry(std::string_view text, std::string_view key);

  static std::u16string Utf8ToUtf16(std::string_view text);
  static std::string Utf16ToUtf8(std::u16string_view text);

  // The settings file; failures (missing file, not JSON, file errors) throw to the caller.
  // Reads the file into a new record: members missing from the file are 0, members of the wrong
  // kind take their value from `fallback`. Returns the problems found with single members; a
  // file that cannot be read or is not a JSON object throws.
  static std::vector<std::string> LoadGameSettings(std::string_view settingFileName, GameOptions& gameOptions,
                                                   const GameOptionsData& fallback = {});
  static void SaveGameSettings(std::string_view settingFileName, const GameOptions& gameOptions);

  // Larger files are refused as broken: slot files, and the settings file, which is far smaller.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;
  static constexpr std::size_t kMaxSettingsBytes = 1u << 20;

  // Reads a regular file whole; a missing one, a folder, a pipe, a device or one larger than
  // `maxBytes` throws std::filesystem::filesystem_error.
  static std::string ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxFileBytes);
  // Replaces the file whole or not at all, durably (Engine::Files::ReplaceDurably): a failed
  // write leaves the old content in place. Refused (std::filesystem::filesystem_error) while
  // another running game holds the data folder.
  static void WriteTextFile(const std::filesystem::path& path, std::string_view content);
};

// Generic JSON files of plain records in the persistent data folder.
class JsonHelper {
 public:
  template <class T>
  static void SavePersistent(const T& obj, std::string_view fileName) {
    SaveHelper::WriteTextFile(Engine::Application::PersistentDataPath() / fileName,
                              Engine::ToJsonText(obj, Engine::JsonLayout::Indented));
  }
  // Throws when the file is missing or not JSON; problems with members are logged.
  template <class T>
  static T LoadPersistent(std::string_view fileName) {
    auto path = Engine::Application::PersistentDataPath() / fileName;
    T out{};
    for (const auto& e : Engine::FromJson(Engine::Json::parse(SaveHelper::ReadTextFile(path)), out))
      Engine::Log::Warning(path.string() + ": " + e);
    return out;
  }
};

}  // namespace Orv::Common
