/*
 * Moves the running game to and from scrambled slot files, and picks which slot to overwrite or
 * offer as the latest. Saving gathers a SaveFile, turns it into JSON, scrambles it and writes it;
 * reading runs the same steps backwards. A finished scene load triggers an autosave, which claims
 * the data folder, chooses a slot and then saves like any other. Direct saves and loads let
 * exceptions through to the caller, while autosaving and the scans log them and carry on.
 */
#include "app/save/Saver.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/game/SaveHelper.h"
#include "framework/scenes/SceneController.h"
#include "framework/text/LocStrings.h"

namespace Orv::Vellora {

namespace fs = std::filesystem;
using Common::SaveHelper;
using Engine::Log;

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

void Saver::OnEnable() {
  // The handler captures this object by plain pointer, so the connection is kept in order that
  // OnDisable can cut it.
  if (Common::SceneController* loader = Common::SceneController::Instance())
    m_finishedLoading =
        loader->OnFinishedLoading.Add([this](const std::string& scene) { Instance_OnFinishedLoading(scene); });
  else Log::Error("Saver: there is no scene loader to listen to; no autosaves are written");
}

void Saver::OnDisable() { m_finishedLoading.Disconnect(); }

void Saver::Instance_OnFinishedLoading(const std::string& sceneName) {
  // Scene names must match the list exactly.
  if (std::find(disableAutosaveScenes.begin(), disableAutosaveScenes.end(), sceneName) != disableAutosaveScenes.end())
    return;
  AutoSave();
}

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test: "autosave12" passes and "saveslot1" does not. The rest of the name is not checked.
bool Saver::IsAutoSave(const std::string& slot) { return slot.rfind(autosave, 0) == 0; }

Saver::SlotButton Saver::SlotOfButton(int32_t index, int32_t numAutoSave) {
  using Common::LocStrings;
  if (index < numAutoSave) {
    const std::string n = std::to_string(index + 1);
    return {autosave + n, "[" + LocStrings::SaveAutosave().Value() + " " + n + "]"};
  }
  // With two autosaves, index 2 gives 2 - 2 + 1 = 1, hence "saveslot1". A negative count is taken
  // as 0, so that button 0 still gets number 1 and not a higher one.
  const std::string n = std::to_string(index - std::max(numAutoSave, 0) + 1);
  return {saveslot + n, "[" + LocStrings::SaveSaveSlot().Value() + " " + n + "]"};
}

bool Saver::FileExists(const std::string& saveSlot) const {
  // The name is checked first, so an invalid one is answered with false before a path is made from
  // it.
  return SaveHelper::IsValidSlotName(saveSlot) && SaveHelper::FileExists(saveSlot, folderName, fileExtension);
}

// ---- Files ----

void Saver::WriteFile(const std::string& saveslot, const SaveFile& saveFile) {
  // The parameter saveslot hides the class's prefix constant of the same name here and in the
  // methods below. The JSON is complete before the slot file is touched, and notes from making it
  // are logged without stopping the save.
  std::vector<std::string> notes;
  const std::string json = saveFile.ToJsonText(&notes);
  for (const auto& n : notes) Log::Warning("Save slot '" + saveslot + "': " + n);
  SaveHelper::WriteSlotFile(saveslot, folderName, fileExtension, SaveHelper::XORry(json, SaveHelper::SaveKey()));
  // The readable copy is made after the slot file, from the same text before scrambling. ReadFile
  // does not use it.
  if (writeDebug) SaveHelper::WriteTextFile(SaveHelper::SlotPath(saveslot, folderName, ".txt"), json);
}

SaveFile Saver::ReadFile(const std::string& saveslot) {
  std::string bytes = SaveHelper::ReadSlotFile(saveslot, folderName, fileExtension);
  // A text editor may have put a byte-order mark in front; it was never part of the scramble.
  if (std::string_view(bytes).substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.erase(0, kByteOrderMark.size());
  std::string json;
  // Failures to unscramble and to parse both become a SaveFileError that names the slot, since the
  // inner message alone would not tell which file was at fault. An error from reading the file
  // itself passes through unchanged.
  try {
    json = SaveHelper::XORry(bytes, SaveHelper::SaveKey());
  } catch (const std::invalid_argument& e) {
    throw SaveFileError("save slot '" + saveslot + "' is not a save: " + e.what());
  }
  std::vector<std::string> problems;
  SaveFile file;
  try {
    file = SaveFile::FromJsonText(json, problems);
  } catch (const SaveFileError& e) {
    throw SaveFileError("save slot '" + saveslot + "' is not a save: " + e.what());
  }
  // These problems did not prevent a usable record, so they are logged and the file is still
  // returned.
  for (const auto& p : problems) Log::Warning("Save slot '" + saveslot + "': " + p);
  return file;
}

// ---- Saving and loading ----

void Saver::Save(const std::string& saveslot) {
  SaveFile file;
  // Takes the state of the running game into the record; it has to come before the write, which
  // sees only the record.
  file.Save();
  WriteFile(saveslot, file);
}

void Saver::Load(const std::string& saveslot) { ReadFile(saveslot).Load(); }

// Reads and parses the entire slot to return just this part, so it costs as much as the reading
// half of a load, but leaves the running game alone.
SaveSummary Saver::LoadSummary(const std::string& saveslot) { return ReadFile(saveslot).saveSummary; }

void Saver::AutoSave() {
  try {
    std::string reason;
    // The claim comes before any slot is chosen or written; if it is refused, the reason goes to
    // the log and the files stay as they are.
    if (!Engine::Application::ClaimPersistentData(&reason)) {
      Log::Warning("Saver: no autosave, " + reason);
      return;
    }
    const std::string slot = GetOldAutoSaveFile();
    if (slot.empty()) {
      Log::Warning("Saver: no autosave slot to write");
      return;
    }
    Save(slot);
  } catch (const std::exception& e) {
    Log::Error(std::string("Saver: the autosave failed: ") + e.what());
  }
}

// ---- Scans ----

std::vector<std::string> Saver::ListSlots() const {
  std::vector<std::string> slots;
  const fs::path folder = Engine::Application::PersistentDataPath() / folderName;
  std::error_code ec;
  // The error-code form does not throw, so a missing folder and one that cannot be examined both
  // give an empty list.
  if (!fs::is_directory(folder, ec)) return slots;  // nothing saved yet
  std::vector<fs::path> files;
  try {
    files = SaveHelper::GetSaveFilePaths(folderName, fileExtension);
  } catch (const fs::filesystem_error& e) {
    Log::Error(std::string("Saver: the save folder could not be listed: ") + e.what());
    return slots;
  }
  for (const fs::path& path : files) {
    const std::string file = path.filename().string();
    const std::string slot = file.substr(0, file.size() - fileExtension.size());
    // Only the game's own names are read back: they are the names of the files it writes.
    if (!SaveHelper::IsValidSlotName(slot) || file != slot + fileExtension) {
      Log::Warning("Saver: '" + file + "' in " + folder.string() + " is no save slot; passed over");
      continue;
    }
    slots.push_back(slot);
  }
  // The order is that of text, not numbers: "saveslot10" comes before "saveslot2".
  // GetLatestSaveFile relies on it to settle equal times.
  std::sort(slots.begin(), slots.end());
  return slots;
}

// Turns a failed read into an empty result, so one broken file does not end a scan over the
// others.
std::optional<int64_t> Saver::SaveTimeOf(const std::string& slot) {
  try {
    return ReadFile(slot).saveSummary.saveTime;
  } catch (const std::exception& e) {
    Log::Error(std::string("Saver: passing over a slot that cannot be read: ") + e.what());
    return std::nullopt;
  }
}

std::string Saver::GetOldAutoSaveFile() {
  // A free slot is found without reading any save; times are compared only once all the slots are
  // in use.
  for (int32_t n = 1; n <= numAutoSave; ++n) {
    const std::string slot = autosave + std::to_string(n);
    if (!FileExists(slot)) return slot;
  }
  std::string oldest;
  std::optional<int64_t> oldestTime;
  for (int32_t n = 1; n <= numAutoSave; ++n) {
    const std::string slot = autosave + std::to_string(n);
    // A broken autosave counts as the earliest of all.
    const int64_t time = SaveTimeOf(slot).value_or(std::numeric_limits<int64_t>::min());
    // With times 500 and 300 the second slot is chosen, and once rewritten it is the newer, so the
    // next autosave takes the first. Equal times are settled by comparing names as text.
    if (!oldestTime || time < *oldestTime || (time == *oldestTime && slot < oldest)) {
      oldest = slot;
      oldestTime = time;
    }
  }
  return oldest;
}

std::string Saver::GetLatestSaveFile(bool includeAuto) {
  std::string latest;
  std::optional<int64_t> latestTime;
  for (const std::string& slot : ListSlots()) {
    if (!includeAuto && IsAutoSave(slot)) continue;
    const std::optional<int64_t> time = SaveTimeOf(slot);
    // Unreadable slots drop out here, whereas GetOldAutoSaveFile ranks them first. The strict
    // comparison keeps the earlier name on equal times, and the test for no time yet lets the
    // first readable slot win whatever its value.
    if (time && (!latestTime || *time > *latestTime)) {
      latest = slot;
      latestTime = time;
    }
  }
  return latest;
}

}  // namespace Orv::Vellora
