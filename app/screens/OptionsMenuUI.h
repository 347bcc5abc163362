#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/display/Display.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Singleton.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/UIController.h"
#include "framework/text/LocalizedText.h"
#include "framework/widgets/Stepper.h"

namespace Orv::Common {
class GameOptions;
}

namespace Orv::Vellora {

// What the three settings screens share: the panel and strip, steppers that answer only while
// the screen is enabled, and the settings applied and saved when the player backs out. A screen
// covered by another menu neither applies nor saves; a settings file that cannot be written is
// logged and the player told, and the screen still closes.
class OptionsScreen : public Engine::Component, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::UIController> uiController;

  OptionsScreen() { DoesNotStep(); }

  void CallMenu();
  void ShowMenu() override;
  void HideMenu() override;
  void DisableMenu() override { Hide(); }
  void SelectIndex(int) override;
  int GetSelectedIndex() override { return 0; }
  void OnEnable() override { Listen(); }
  void OnDisable() override { m_listening.clear(); }

  static Common::GameOptions* options();
  // "Could not save the settings: <reason>".
  static std::string SettingsFailedText(const std::string& reason);

 protected:
  virtual const Common::LocalizedText& Title() const = 0;
  virtual const Common::LocalizedText& Help() const = 0;
  virtual void InitValues() = 0;
  virtual void ApplyPending();
  virtual Common::Stepper* FirstStepper() const = 0;
  // Adds the screen's stepper listeners.
  virtual void Listen() = 0;
  void Hide();
  void OnChange(const Engine::Handle<Common::Stepper>& stepper, std::function<void(int)> action);

 private:
  std::vector<Engine::Connection> m_listening;
  bool m_filling = false;
};

class OptionsAudioMenuUI : public OptionsScreen {
 public:
  Engine::Handle<Common::Stepper> musicStepper, effectsStepper, ambientStepper, voiceStepper;

 protected:
  const Common::LocalizedText& Title() const override;
  const Common::LocalizedText& Help() const override;
  void InitValues() override;
  Common::Stepper* FirstStepper() const override { return musicStepper.Get(); }
  void Listen() override;
};

class OptionsControlsMenuUI : public OptionsScreen {
 public:
  Engine::Handle<Common::Stepper> keyboardLayoutStepper, controllerLayoutStepper, promptStepper, mouseHoldStepper;
  Engine::Handle<Engine::Label> keyboardLayoutText1, keyboardLayoutText2, controllerLayoutText1, controllerLayoutText2;

 protected:
  const Common::LocalizedText& Title() const override;
  const Common::LocalizedText& Help() const override;
  void InitValues() override;
  Common::Stepper* FirstStepper() const override { return keyboardLayoutStepper.Get(); }
  void Listen() override;

 private:
  void RefreshKeyboardTexts(int layout);
};

class OptionsGraphicsMenuUI : public OptionsScreen {
 public:
  Engine::Handle<Common::Stepper> resolutionStepper, displayStepper, qualityStepper, VSyncStepper,
      targetFramerateStepper, aoStepper;
  Engine::Resolution pendingResolution;
  bool hasPendingResolution = false;
  int pendingDisplay = 0;
  bool hasPendingDisplay = false;

  // The frame rate stepper's place of a target frame rate: 120, 144 and 240 have their own,
  // anything else shows "60".
  static int FramerateIndex(int targetFramerate);
  static int FramerateOf(int index);

 protected:
  const Common::LocalizedText& Title() const override;
  const Common::LocalizedText& Help() const override;
  void InitValues() override;
  void ApplyPending() override;
  Common::Stepper* FirstStepper() const override { return resolutionStepper.Get(); }
  void Listen() override;
};

// The settings hub, opened from the title and the main menu: "Audio", "Controls" and "Display".
class OptionsMenuUI : public Common::Singleton<OptionsMenuUI>, public Common::IMultiMenu {
 public:
  Engine::Handle<Common::SelectionMenu> menu;
  Engine::Handle<Common::UIController> uiController;
  Engine::Handle<OptionsAudioMenuUI> optionsAudioMenuUI;
  Engine::Handle<OptionsControlsMenuUI> optionsControlsMenuUI;
  Engine::Handle<OptionsGraphicsMenuUI> optionsGraphicsMenuUI;

  OptionsMenuUI() { DoesNotStep(); }

  void CallMenu();
  void DoAudio();
  void DoControls();
  void DoDisplay();
  void BuildMenu();

  void ShowMenu() override;
  void HideMenu() override { Hide(); }
  void DisableMenu() override { Hide(); }
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;

 private:
  void Hide();
};

}  // namespace Orv::Vellora
