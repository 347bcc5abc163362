/*
 * Lets the player change sound, control and display settings through a hub and three screens that
 * share one base. On showing, the base calls the screen's InitValues to load the steppers, with
 * their listeners muted by m_filling; the callbacks registered in Listen then write each choice
 * into the shared options record. Some choices also act at once, while resolution and window mode
 * wait as pending values. Leaving through HideMenu applies what is pending and then saves the
 * record, and a failure there is reported without keeping the screen open.
 */
#include "app/screens/OptionsMenuUI.h"

#include "app/screens/ScreenServices.h"
#include "engine/core/Log.h"
#include "framework/game/GameOptions.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/text/FormatText.h"
#include "framework/text/LocStrings.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/InfoUI.h"

namespace Orv::Vellora {

using Common::LocStrings;
using Common::MultiMenuController;
using Engine::Display;

namespace {
void Push(Common::IMultiMenu& screen) {
  if (MultiMenuController* menus = MultiMenuController::Instance()) menus->NextMenu(screen, false);
  else Engine::Log::Error("Screens: no menu stack in the loaded scenes");
}

// A null help leaves the strip's text alone. The hub passes null, since its rows carry their own
// help; the setting screens pass theirs.
void ShowStrip(const std::string& title, const std::string* help) {
  Rpg::InfoUI* strip = Rpg::InfoUI::Instance();
  if (!strip) return;
  strip->Show(title, true, true, true, true);
  if (help) strip->SetText(*help);
}

void Fill(const Engine::Handle<Common::Stepper>& stepper, std::vector<std::string> values, int value) {
  if (Common::Stepper* s = stepper.Get()) s->SetValues(std::move(values), value);
}

// The position in this table is the stepper's index, so its order must match the labels given to
// targetFramerateStepper, and entry 0 doubles as the fallback.
constexpr int kFramerates[] = {60, 120, 144, 240};
}  // namespace

// ---- Shared ----

Common::GameOptions* OptionsScreen::options() { return ScreenServices::Options(); }

std::string OptionsScreen::SettingsFailedText(const std::string& reason) {
  return Common::FormatText(
      Common::LocalizedText("Constants/SettingsFailed", "Could not save the settings: {0}").Value(), reason);
}

void OptionsScreen::CallMenu() { Push(*this); }

void OptionsScreen::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  const std::string help = Help().Value();
  // The help string is a named local because ShowStrip takes its address, which must stay valid
  // through the call.
  ShowStrip(Title().Value(), &help);
  // Filling the steppers moves their sliders; that is no choice of the player's.
  m_filling = true;
  InitValues();
  m_filling = false;
  // Selected only after filling, when the stepper already has its values.
  if (Common::Stepper* first = FirstStepper()) first->SelectStepper();
}

void OptionsScreen::HideMenu() {
  // The screen closes whatever happens to the file: the settings stay in force for this run.
  try {
    // A virtual call, so the graphics screen adds its pending resolution and mode here. Applying
    // comes before saving: if it throws, the file is not written.
    ApplyPending();
    if (Common::GameOptions* o = options()) o->SaveGameSettings();
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Options: the settings were not saved: ") + e.what());
    // The screen is hidden before the message opens, and the early return keeps the common Hide
    // below from running a second time after it.
    Hide();
    Common::ModalPanelUI::Ok(SettingsFailedText(e.what()), [] { Common::ModalPanelUI::Close(); });
    return;
  }
  Hide();
}

void OptionsScreen::ApplyPending() {
  if (Common::GameOptions* o = options()) o->ApplySettings();
}

void OptionsScreen::Hide() {
  if (auto* panel = uiController.Get()) panel->Hide();
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) strip->Clear();
}

// The index is ignored: these screens have steppers instead of a row list, so any request to
// restore the selection lands on the first stepper.
void OptionsScreen::SelectIndex(int) {
  if (Common::Stepper* first = FirstStepper()) first->SelectStepper();
}

// Registers a choice handler that stays quiet during filling. The flag is read when the event
// fires, not when the handler is added, so one registration serves each later showing. The result
// of Add is kept in m_listening, and an absent stepper is skipped.
void OptionsScreen::OnChange(const Engine::Handle<Common::Stepper>& stepper, std::function<void(int)> action) {
  Common::Stepper* s = stepper.Get();
  if (!s) return;
  m_listening.push_back(s->OnValueChanged.Add([this, action = std::move(action)](int index) {
    if (!m_filling) action(index);
  }));
}

// ---- Audio ----

namespace {
// The order is shared with the stepper and volume arrays below, which are matched to it by index
// alone. Moving one entry means moving it in all of them.
constexpr const char* kChannels[] = {"Music", "Effects", "Ambient", "Voice"};
}

const Common::LocalizedText& OptionsAudioMenuUI::Title() const { return LocStrings::Audio(); }
const Common::LocalizedText& OptionsAudioMenuUI::Help() const { return LocStrings::AudioHelp(); }

void OptionsAudioMenuUI::InitValues() {
  // Eleven steps, Off, 1 to 9 and Full, so the index is the volume on a scale of 0 to 10. A stored
  // 7 selects the step "7", and the cast drops a fraction, so 7.5 selects it too. Without options
  // every channel shows Off.
  std::vector<std::string> steps{LocStrings::Off().Value()};
  for (int i = 1; i <= 9; ++i) steps.push_back(std::to_string(i));
  steps.push_back(LocStrings::Full().Value());
  Common::GameOptions* o = options();
  const Engine::Handle<Common::Stepper>* steppers[] = {&musicStepper, &effectsStepper, &ambientStepper, &voiceStepper};
  for (int i = 0; i < 4; ++i)
    Fill(*steppers[i], steps, o ? static_cast<int>(o->GetVolume(kChannels[i])) : 0);
}

void OptionsAudioMenuUI::Listen() {
  const Engine::Handle<Common::Stepper>* steppers[] = {&musicStepper, &effectsStepper, &ambientStepper, &voiceStepper};
  // Pointers to members let one loop write four different fields of the record. Each handler
  // copies its own channel and field, so nothing refers to these local arrays once Listen returns.
  float Common::GameOptionsData::*volumes[] = {&Common::GameOptionsData::musicVolume, &Common::GameOptionsData::effectsVolume,
                                               &Common::GameOptionsData::ambientVolume, &Common::GameOptionsData::voiceVolume};
  for (int i = 0; i < 4; ++i)
    OnChange(*steppers[i], [channel = kChannels[i], volume = volumes[i]](int index) {
      Common::GameOptions* o = options();
      if (!o) return;
      // Changes the channel at once, so the player can hear the step while choosing it.
      o->SetVolume(channel, static_cast<float>(index));
      // Applying the settings on leaving puts the record's volumes back into the mixer: the record
      // follows the choice, or leaving would undo it.
      o->data.*volume = static_cast<float>(index);
    });
}

// ---- Controls ----

const Common::LocalizedText& OptionsControlsMenuUI::Title() const { return LocStrings::Controls(); }
const Common::LocalizedText& OptionsControlsMenuUI::Help() const { return LocStrings::ControlsHelp(); }

void OptionsControlsMenuUI::InitValues() {
  Common::GameOptions* o = options();
  // A copy for reading only. Without options the steppers show the defaults of a fresh record.
  const Common::GameOptionsData data = o ? o->data : Common::GameOptionsData{};
  Fill(keyboardLayoutStepper, Common::OrvInput::KeyboardLayoutValues(), data.keyboardLayout);
  Fill(controllerLayoutStepper, Common::OrvInput::ControllerLayoutValues(), data.controllerLayout);
  // The position is the number that InputDisplayToInt and IntToInputDisplay exchange, so the order
  // of these labels must follow theirs. The starting value is the display style in force, not the
  // one in the record.
  Fill(promptStepper,
       {LocStrings::Auto().Value(), LocStrings::InputXbox().Value(), LocStrings::InputPs().Value(),
        LocStrings::InputNin().Value(), LocStrings::InputSteam().Value()},
       Common::GameOptions::InputDisplayToInt(Common::OrvInput::inputDisplay()));
  Fill(mouseHoldStepper, {LocStrings::Off().Value(), LocStrings::On().Value()}, data.mouseHold);
  // Called directly because the stepper's own handler is muted while the screen fills, and would
  // leave the texts of an earlier layout.
  RefreshKeyboardTexts(data.keyboardLayout);
}

void OptionsControlsMenuUI::RefreshKeyboardTexts(int layout) {
  if (keyboardLayoutText1) keyboardLayoutText1->text = Common::OrvInput::GetKeyboardLayoutText1(layout);
  if (keyboardLayoutText2) keyboardLayoutText2->text = Common::OrvInput::GetKeyboardLayoutText2(layout);
}

void OptionsControlsMenuUI::Listen() {
  // The record takes the new layout and the texts follow from the index passed in, so they change
  // even when no options are present.
  OnChange(keyboardLayoutStepper, [this](int index) {
    if (Common::GameOptions* o = options()) o->data.keyboardLayout = index;
    RefreshKeyboardTexts(index);
  });
  OnChange(controllerLayoutStepper, [this](int index) {
    if (Common::GameOptions* o = options()) o->data.controllerLayout = index;
    if (controllerLayoutText1) controllerLayoutText1->text = Common::OrvInput::GetControllerLayoutText1(index);
    if (controllerLayoutText2) controllerLayoutText2->text = Common::OrvInput::GetControllerLayoutText2(index);
  });
  OnChange(promptStepper, [](int index) {
    if (Common::GameOptions* o = options()) o->data.inputDisplayValue = index;
    // Set at once besides being recorded, so the new prompt style is in force before the screen is
    // left.
    Common::OrvInput::inputDisplay() = Common::GameOptions::IntToInputDisplay(index);
  });
  OnChange(mouseHoldStepper, [](int index) {
    if (Common::GameOptions* o = options()) o->data.mouseHold = index;
    // Index 1 is "On" in the two-step list filled above. The switch holds for the buttons at once,
    // while the record keeps it for saving.
    Common::OrvButton::GLOBAL_HOLD() = index == 1;
  });
}

// ---- Display ----

int OptionsGraphicsMenuUI::FramerateIndex(int targetFramerate) {
  // Starts at 1 because entry 0 is the answer for anything unmatched: 144 gives 2, while both 60
  // and an unlisted 75 give 0 and show as "60". Showing it so does not rewrite the record; only a
  // change of the stepper does.
  for (int i = 1; i < 4; ++i)
    if (kFramerates[i] == targetFramerate) return i;
  return 0;
}

// The reverse of FramerateIndex for the listed rates: 2 gives 144. An index outside 0 to 3 gives
// 60 instead of reading past the table.
int OptionsGraphicsMenuUI::FramerateOf(int index) { return index >= 0 && index < 4 ? kFramerates[index] : 60; }

const Common::LocalizedText& OptionsGraphicsMenuUI::Title() const { return LocStrings::Display(); }
const Common::LocalizedText& OptionsGraphicsMenuUI::Help() const { return LocStrings::DisplayHelp(); }

void OptionsGraphicsMenuUI::InitValues() {
  // Choices are dropped on each showing, so leaving applies only what was picked during this
  // visit.
  hasPendingResolution = false;
  hasPendingDisplay = false;
  const Display& display = Display::Current();
  std::vector<std::string> resolutions;
  int current = 0;
  const Engine::Resolution now = display.CurrentResolution();
  const auto& supported = display.SupportedResolutions();
  bool found = false;
  for (std::size_t i = 0; i < supported.size(); ++i) {
    resolutions.push_back(supported[i].ToString());
    // Only width and height are compared, and the first match wins. If 1920x1080 is listed at two
    // refresh rates, the earlier entry is selected whichever rate is running. With no match the
    // stepper stands on entry 0, which does nothing unless the player changes it.
    if (!found && supported[i].width == now.width && supported[i].height == now.height) {
      current = static_cast<int>(i);
      found = true;
    }
  }
  Fill(resolutionStepper, resolutions, current);
  // The window mode and quality come from the running display, while vertical sync and frame rate
  // below come from the record.
  Fill(displayStepper, Display::FullScreenModeNames(), static_cast<int>(display.fullScreenMode()));
  Fill(qualityStepper, display.QualityNames(), display.QualityLevel());
  Common::GameOptions* o = options();
  const Common::GameOptionsData data = o ? o->data : Common::GameOptionsData{};
  Fill(VSyncStepper, {LocStrings::Off().Value(), LocStrings::On().Value()}, data.vsync);
  Fill(targetFramerateStepper, {"60", "120", "144", "240"}, FramerateIndex(data.targetFramerate));
}

void OptionsGraphicsMenuUI::Listen() {
  OnChange(resolutionStepper, [this](int index) {
    const auto& supported = Display::Current().SupportedResolutions();
    // The list is fetched again when the choice is made, so the index is checked against its
    // present size before use.
    if (index < 0 || static_cast<std::size_t>(index) >= supported.size()) return;
    // The resolution itself is kept rather than its index, so a later change of the list cannot
    // alter what was chosen.
    pendingResolution = supported[static_cast<std::size_t>(index)];
    hasPendingResolution = true;
  });
  OnChange(displayStepper, [this](int index) {
    pendingDisplay = index;
    hasPendingDisplay = true;
  });
  OnChange(qualityStepper, [](int index) {
    if (Common::GameOptions* o = options()) o->data.quality = index;
  });
  OnChange(VSyncStepper, [](int index) {
    if (Common::GameOptions* o = options()) o->data.vsync = index;
  });
  OnChange(targetFramerateStepper, [](int index) {
    // Stores the rate itself, not the stepper's index: step 3 is recorded as 240.
    if (Common::GameOptions* o = options()) o->data.targetFramerate = FramerateOf(index);
  });
  OnChange(aoStepper, [](int index) {
    if (Common::GameOptions* o = options()) o->data.ao = index;
  });
}

void OptionsGraphicsMenuUI::ApplyPending() {
  // The recorded settings go first and the window changes after them, so the resolution and mode
  // picked on this visit have the last word.
  OptionsScreen::ApplyPending();
  Display& display = Display::Current();
  // The size is set in the mode still in force, and the new mode follows separately. When both
  // were picked, the window takes the new size in the old mode and then switches. Either pick also
  // works alone.
  if (hasPendingResolution)
    display.SetResolution(pendingResolution.width, pendingResolution.height, display.fullScreenMode(),
                          pendingResolution.refreshRate);
  // The range is checked before the cast, since an enum accepts an integer that names none of its
  // modes.
  if (hasPendingDisplay && pendingDisplay >= 0 && pendingDisplay <= 3)
    display.SetFullScreenMode(static_cast<Engine::FullScreenMode>(pendingDisplay));
  // Cleared so that applying again without a new choice does not touch the window.
  hasPendingResolution = false;
  hasPendingDisplay = false;
}

// ---- The hub ----

void OptionsMenuUI::CallMenu() { Push(*this); }

void OptionsMenuUI::ShowMenu() {
  if (auto* panel = uiController.Get()) panel->Show();
  ShowStrip(Common::LocalizedText("Options/Options", "Options").Value(), nullptr);
  BuildMenu();
}

void OptionsMenuUI::BuildMenu() {
  Common::SelectionMenu* list = menu.Get();
  if (!list) return;
  list->DestroyButtons();
  // Captures by reference, which is sound because the helper is called only inside this method.
  // The action it receives is moved into the command, so the row owns its callback after BuildMenu
  // returns.
  auto row = [&](const Common::LocalizedText& name, const Common::LocalizedText& help, std::function<void()> action) {
    list->AddButton(std::make_shared<Rpg::GenericButtonInfoCommand>(name.Value(), help.Value(), std::move(action)), false,
                    true, false);
  };
  row(LocStrings::Audio(), LocStrings::AudioHelp(), [this] { DoAudio(); });
  row(LocStrings::Controls(), LocStrings::ControlsHelp(), [this] { DoControls(); });
  row(LocStrings::Display(), LocStrings::DisplayHelp(), [this] { DoDisplay(); });
  list->SelectFirstButton();
}

void OptionsMenuUI::Hide() {
  if (auto* panel = uiController.Get()) panel->Hide();
  if (Rpg::InfoUI* strip = Rpg::InfoUI::Instance()) strip->Clear();
}

// The three setting screens are reached through handles on the hub. An empty handle makes the row
// do nothing, and nothing is logged.
void OptionsMenuUI::DoAudio() {
  if (auto* screen = optionsAudioMenuUI.Get()) screen->CallMenu();
}
void OptionsMenuUI::DoControls() {
  if (auto* screen = optionsControlsMenuUI.Get()) screen->CallMenu();
}
void OptionsMenuUI::DoDisplay() {
  if (auto* screen = optionsGraphicsMenuUI.Get()) screen->CallMenu();
}

void OptionsMenuUI::SelectIndex(int index) {
  if (Common::SelectionMenu* list = menu.Get()) list->SelectIndex(index);
}

int OptionsMenuUI::GetSelectedIndex() {
  Common::SelectionMenu* list = menu.Get();
  // Without a list the answer is -1, which cannot be mistaken for the first row at 0.
  return list ? list->GetSelectedButtonIndex() : -1;
}

}  // namespace Orv::Vellora
