/*
 * Fills one slot's row from its save file and gives the slot buttons their names by place.
 * NameSlots has to run before InitButton, which finds the file by the slot name and prints the
 * label. Portraits come from the running party's heroes, while levels, times and location come
 * from the summary stored in the file.
 */
#include "app/screens/SaveSlotButton.h"

#include "app/save/Saver.h"
#include "app/screens/ScreenServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/text/LocalizedText.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStatsStrings.h"

namespace Orv::Vellora {

std::string SaveSlotButton::UnreadableText() {
  return Common::LocalizedText("Constants/SaveUnreadable", "This save cannot be read.").Value();
}

void SaveSlotButton::InitButton() {
  // Hidden first, so an empty or unreadable slot shows no faces from an earlier fill.
  for (const auto& portrait : portraits)
    if (portrait) portrait->gameObject().SetActive(false);
  if (fileNameText) fileNameText->text = displayName;
  auto info = [&](const std::string& line1, const std::string& line2) {
    if (infoText1) infoText1->text = line1;
    if (infoText2) infoText2->text = line2;
  };
  Saver* saver = ScreenServices::GameSaver();
  // A slot without a file, or a game without a saver, is not an error: its two info lines are
  // blanked.
  if (!saver || !saver->FileExists(saveslot)) return info("", "");
  // Covers the filling as well as the reading, so an exception from either ends as the unreadable
  // text in this row alone.
  try {
    ShowSummary(saver->ReadFile(saveslot).saveSummary);
  } catch (const std::exception& e) {
    Engine::Log::Error("SaveSlotButton: slot '" + saveslot + "' cannot be read: " + e.what());
    info(UnreadableText(), "");
  }
}

void SaveSlotButton::ShowSummary(const SaveSummary& summary) {
  const Rpg::PlayerParty* party = Rpg::RpgController::PlayerParty();
  for (std::size_t i = 0; i < summary.activeParty.size() && i < portraits.size(); ++i) {
    // With no running party there are no heroes to match, so only the two info lines below are
    // written.
    if (!party) break;
    // The levels follow the roster, so each portrait's level is found by its hero's roster place.
    for (std::size_t j = 0; j < party->heroList.size(); ++j) {
      // For example, if the first active hero stands third in the roster, i is 0 and j is 2:
      // portrait 0 gets that hero's face and level text 0 gets levels[2]. A level missing from the
      // summary leaves its text alone.
      const Engine::GameObject* hero = party->heroList[j].Get();
      const auto* heroInfo = hero ? hero->GetComponent<Rpg::HeroUnitInfo>() : nullptr;
      if (!heroInfo || heroInfo->heroID != summary.activeParty[i]) continue;
      if (Engine::Image* portrait = portraits[i].Get()) {
        portrait->gameObject().SetActive(true);
        portrait->sprite = heroInfo->battlePortrait;
      }
      if (i < levelTexts.size() && levelTexts[i] && j < summary.levels.size())
        levelTexts[i]->text = std::to_string(summary.levels[j]);
      break;
    }
  }
  if (infoText1)
    infoText1->text = summary.SaveTimeText() + "\n" + Rpg::UnitStatsStrings::LocTimePlayed().Value() + ": " +
                      summary.GameTimeText();
  if (infoText2) infoText2->text = Rpg::RpgController::SceneNameToDungeonName(summary.location);
}

void SaveSlotsHolder::NameSlots() {
  Saver* saver = ScreenServices::GameSaver();
  // Without a saver the naming assumes two autosave places, so the buttons still get names.
  const int32_t autosaves = saver ? saver->numAutoSave : 2;
  for (std::size_t i = 0; i < saveSlots.size(); ++i) {
    SaveSlotButton* button = saveSlots[i].Get();
    if (!button) continue;
    Saver::SlotButton named = Saver::SlotOfButton(static_cast<int32_t>(i), autosaves);
    button->saveslot = named.slot;
    button->displayName = named.label;
  }
}

void SaveSlotsHolder::Show() {
  if (auto* panel = uIController.Get()) panel->Show();
}

void SaveSlotsHolder::Hide() {
  if (auto* panel = uIController.Get()) panel->Hide();
}

}  // namespace Orv::Vellora
