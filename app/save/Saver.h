#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/save/SaveFile.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Orv::Vellora {

// Turns save records into slot files and back, and writes an autosave after every finished
// scene load but those of `DisableAutosaveScenes`. It sits beside VelloraController for the
// whole run and listens to the scene loader from when it is enabled, so it hears each finished
// load before the handlers that activate the level.
//
// A slot is "autosave" or "saveslot" followed by a number from 1; its file is
// <data folder>/<folderName>/<slot><fileExtension>, the save's compact JSON scrambled with the
// save key. The scans read the slot files directly in the save folder, each on its own: a file
// that cannot be read, or whose name is no slot name, is logged and passed over.
class Saver : public Engine::Component {
 public:
  static constexpr const char* autosave = "autosave";
  static constexpr const char* saveslot = "saveslot";

  std::string folderName = "Save";
  std::string fileExtension = ".sav";
  int32_t numAutoSave = 2;
  bool writeDebug = false;  // a readable copy of each save beside it, as <slot>.txt

  Saver() { DoesNotStep(); }
  void OnEnable() override;
  void OnDisable() override;

  // Saves the running game; a write that fails throws and leaves the slot's old file whole.
  void Save(const std::string& saveslot);
  // Reads and checks the whole slot, then puts it into the running game: a slot that cannot be
  // read throws before anything of the game has changed.
  void Load(const std::string& saveslot);
  SaveSummary LoadSummary(const std::string& saveslot);
  bool FileExists(const std::string& saveSlot) const;
  // Saves the running game over the autosave slot GetOldAutoSaveFile names. Never throws: a
  // failure (no slot, no data folder of this game's own, a failed write) is logged.
  void AutoSave();
  // The first of autosave1..numAutoSave without a file; else the one saved earliest (a file that
  // cannot be read counts as earliest, so a broken autosave is the first replaced), equal times
  // going to the first name. "" when there are no autosave slots.
  std::string GetOldAutoSaveFile();
  // The slot saved last, autosaves included or not, equal times going to the first name; ""
  // when there is none.
  std::string GetLatestSaveFile(bool includeAuto);
  // The slot names that have a file, sorted; files that are no slot are logged and passed over.
  std::vector<std::string> ListSlots() const;

  // The file operations: a failure throws (std::filesystem::filesystem_error, SaveFileError).
  void WriteFile(const std::string& saveslot, const SaveFile& saveFile);
  SaveFile ReadFile(const std::string& saveslot);
  void ResetData() {}

  static bool IsAutoSave(const std::string& slot);

  // The slot and label of the slot screens' button `index` (from 0): the autosaves first
  // ("autosave1", "[Autosave 1]"), then the manual slots, numbered from 1 ("saveslot1",
  // "[Save 1]") however many autosaves come before them.
  struct SlotButton {
    std::string slot;
    std::string label;
  };
  static SlotButton SlotOfButton(int32_t index, int32_t numAutoSave);
  const std::vector<std::string>& DisableAutosaveScenes() const { return disableAutosaveScenes; }

 private:
  void Instance_OnFinishedLoading(const std::string& sceneName);
  // The slot's save time; nullopt, logged, when the file cannot be read.
  std::optional<int64_t> SaveTimeOf(const std::string& slot);

  std::vector<std::string> disableAutosaveScenes = {"MainScene", "Title", "Intro", "End", "SecretEnd"};
  Engine::Connection m_finishedLoading;
};

}  // namespace Orv::Vellora
