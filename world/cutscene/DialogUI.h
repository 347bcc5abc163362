#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Services.h"
#include "framework/core/SingletonUI.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/OrvButton.h"
#include "rpg/services/RpgServices.h"
#include "world/cutscene/Dialog.h"
#include "world/cutscene/DialogVoice.h"
#include "world/cutscene/MessageBox.h"

namespace Orv::Cutscene {

// Where the box sits: three fixed heights, or beside the speaker it follows.
enum class DialogPosition : int32_t { top = 0, center = 1, bottom = 2, actor = 3 };

// Which side a line's portrait takes.
enum class MessagePosition : int32_t { none = 0, left = 1, right = 2 };

// The one dialogue box of the game. It shows one line at a time, cut into pages at line breaks;
// each page types out character by character (with an optional voice clip) and the submit
// button reveals it at once, then advances. When the last page is dismissed the box closes and,
// a tenth of a second later, raises OnDialogClosed: callers show a line, listen, and in their
// handler stop listening first and then go on. The box neither pauses the game nor takes the
// menu stack. While enabled it is the RPG core's notification box (a pick-up the bag refuses).
class DialogUI : public Common::SingletonUI<DialogUI>, public Rpg::INotificationBox {
 public:
  // Settings.
  float messageSpeed = 0.025f;   // seconds between two typing steps
  float waitNewMessage = 0.2f;   // seconds before the first character of each page
  bool isNewMessage = true;      // wait and replay the show animation on each page
  DialogPosition dialogPosition = DialogPosition::bottom;
  MessagePosition messagePosition = MessagePosition::left;

  // Scene references; each may be missing.
  Engine::Handle<Common::OrvButton> backButton;
  Engine::Handle<Engine::GameObject> prompts;
  Engine::Handle<MessageBox> messageBox;
  Engine::Handle<Engine::Canvas> canvas;
  Engine::Handle<Engine::GameObject> dialogIcon;
  Engine::Handle<Engine::GameObject> dialogTail;
  Engine::Handle<Engine::GameObject> dialogNext;
  const Engine::AudioClip* nextClip = nullptr;
  Engine::Handle<Engine::AudioSource> effectAudioSource;
  Engine::Handle<Engine::AudioSource> voiceAudioSource;
  Engine::Handle<Common::UIController> uiController;

  // Run-time state.
  DialogLine dialogLine;
  std::optional<DialogVoiceEntry> dialogVoiceEntry;
  std::string actorName;
  std::vector<std::string> messages;
  Engine::Handle<Engine::Transform> actor;
  Engine::Handle<Engine::Label> messageText;
  bool isEnabled = false;
  int ctr = 0;
  int messageIndex = 0;

  // Raised once per closed dialogue, 0.1 s after the close.
  Engine::Event<DialogUI> OnDialogClosed;

  static constexpr float kCloseDelay = 0.1f;
  static constexpr const char* kHideDialog = "HideDialog";
  // Box heights of the fixed positions.
  static constexpr float kBottomY = -300.0f;
  static constexpr float kCenterY = 200.0f;
  static constexpr float kTopY = 300.0f;

  // The text-code pass over every page: "<!>" and "</!>" become the highlight colour's tags.
  virtual void ParseStrings();

  // At the bottom, following nobody.
  void ShowDialog(const DialogLine& line, const DialogVoiceEntry* voice);
  // `actorObject` (may be null) is the speaker the box or its icon follows.
  void ShowDialog(const DialogLine& line, Engine::GameObject* actorObject, DialogPosition position,
                  const DialogVoiceEntry* voice);
  // `msg` as it stands (no text key), centred, without speaker, portrait or voice.
  void ShowNotification(const std::string& msg) override;

  // Null clears the followed point; else the object's "AreaPoints/Top" child, or the object.
  void SetActor(Engine::GameObject* actorObject);
  // Reveals the page being typed, or goes to the next page, or closes on the last.
  void NextDialog();
  void CloseDialog();

  // Shows the prompts and makes the back button a "Skip" that runs `backAction` (shortcut
  // "UICancel"); ClearBack hides the prompts again.
  void SetupBack(std::function<void()> backAction);
  void ClearBack();

  void Update() override;
  void OnEnable() override;
  void OnDisable() override { m_notificationBox.Reset(); }

 private:
  Common::Services::Registration m_notificationBox;
  void Open(const DialogLine& line, const DialogVoiceEntry* voice, Engine::GameObject* actorObject,
            DialogPosition position);
  void DisplayMessage();
  void PlaceBox();
  void ShowPortrait();
  Engine::Routine WriteMessage();
  void HideDialog();
  void FollowActor();
  // Submit presses that answer a modal dialog are not the box's: it ignores input while one
  // runs and in the frame after it was last seen running.
  bool InputHeldByModal();
  const std::string& Page() const;

  bool m_followsActor = false;
  bool m_followWarned = false;
  int64_t m_modalSeenFrame = -2;
};

}  // namespace Orv::Cutscene
