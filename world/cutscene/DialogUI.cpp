/*
 * Runs a dialogue line from opening to its delayed close event. Open stores the line, splits it
 * into pages and shows the first; DisplayMessage lays out the box and starts the WriteMessage
 * routine. That routine and NextDialog share ctr, the count of revealed characters, so a submit
 * press can complete a page the routine is still typing. Update reads the input and then moves the
 * box or icon after the speaker. One typing routine may run at a time, so whatever opens, turns or
 * closes a page stops the old one first.
 */
#include "world/cutscene/DialogUI.h"

#include <memory>
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RichText.h"
#include "framework/core/HashIDs.h"
#include "framework/input/Command.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/text/LocStrings.h"

namespace Orv::Cutscene {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr const char* kActorPoint = "AreaPoints/Top";

// A text without a key is shown as it stands (notifications carry ready-made texts).
std::string TextOf(const Common::LocalizedText& text) {
  return text.key.empty() ? text.defaultValue : text.Value();
}

// Yields at least one page: empty text gives one empty page, and "a\n\nb" gives "a", an empty page
// and "b".
std::vector<std::string> SplitPages(const std::string& message) {
  std::vector<std::string> pages(1);
  for (char c : message) {
    if (c == '\n') pages.emplace_back();
    else pages.back() += c;
  }
  return pages;
}

// The search resumes behind the inserted text, so a replacement is not scanned again. `from` must
// not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Length in 16-bit text units, markup included: one typing step each.
int TextUnits(std::string_view text) {
  int units = 0;
  for (unsigned char c : text) {
    // Continuation bytes (10xxxxxx) are not counted: "a" adds 1, a two-byte letter 1 and a
    // four-byte emoji 2, so the three together take 4 steps.
    if ((c & 0xC0) != 0x80) ++units;  // a code point starts here
    if (c >= 0xF0) ++units;           // beyond the basic plane: a surrogate pair
  }
  return units;
}

double GameTime() { return Engine::World::Current().GameTime(); }

void SetActive(const Engine::Handle<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

Engine::Animator* PanelAnimator(const Engine::Handle<Common::UIController>& panel) {
  return panel ? panel->animator() : nullptr;
}

}  // namespace

// Runs before typing, so the inserted tags count as steps: "<!>Hi</!>" becomes 15 + 2 + 8 = 25
// units, about 0.6 s at the default speed.
void DialogUI::ParseStrings() {
  for (std::string& page : messages) {
    ReplaceAll(page, "<!>", "<color=#fdc925>");
    ReplaceAll(page, "</!>", "</color>");
  }
}

void DialogUI::ShowDialog(const DialogLine& line, const DialogVoiceEntry* voice) {
  Open(line, voice, nullptr, DialogPosition::bottom);
}

void DialogUI::ShowDialog(const DialogLine& line, GameObject* actorObject, DialogPosition position,
                          const DialogVoiceEntry* voice) {
  Open(line, voice, actorObject, position);
}

void DialogUI::OnEnable() {
  m_notificationBox = Common::Services::Of(world()).Provide<Rpg::INotificationBox>(*this);
}

void DialogUI::ShowNotification(const std::string& msg) {
  DialogLine line;
  // The key stays empty, which makes TextOf return this text unchanged.
  line.message.defaultValue = msg;
  Open(line, nullptr, nullptr, DialogPosition::center);
}

void DialogUI::SetActor(GameObject* actorObject) {
  if (!actorObject) {
    actor = nullptr;
    m_followsActor = false;
    return;
  }
  Engine::Transform* point = actorObject->transform().Find(kActorPoint);
  actor = point ? point : &actorObject->transform();
  // Kept beside the handle so that FollowActor can tell a destroyed speaker from a line that has
  // none.
  m_followsActor = true;
  m_followWarned = false;
}

void DialogUI::Open(const DialogLine& line, const DialogVoiceEntry* voice, GameObject* actorObject,
                    DialogPosition position) {
  // A line opened while the last one's close is pending takes the box over: the pending close
  // would otherwise be taken for this line's, and a writing routine left running would type
  // the new page on the same counter.
  CancelInvoke(kHideDialog);
  StopAllCoroutines();

  // Copied because later pages read the portrait settings again, after the caller has returned.
  dialogLine = line;
  if (voice) dialogVoiceEntry = *voice;
  else dialogVoiceEntry.reset();
  SetActor(actorObject);
  dialogPosition = position;

  isEnabled = true;
  actorName = TextOf(line.actor);
  messages = SplitPages(TextOf(line.message));
  messageIndex = 0;
  ParseStrings();

  if (!messageBox) Engine::Log::Error("DialogUI '" + name() + "': no message box; the line shows nowhere");
  if (uiController) uiController->Show();
  DisplayMessage();
}

// An index outside the pages yields a static empty string, so the returned reference stays valid.
const std::string& DialogUI::Page() const {
  static const std::string kNone;
  if (messageIndex < 0 || static_cast<std::size_t>(messageIndex) >= messages.size()) return kNone;
  return messages[static_cast<std::size_t>(messageIndex)];
}

void DialogUI::DisplayMessage() {
  if (messageBox) {
    messageBox->gameObject().SetActive(true);
    PlaceBox();
    // Must come before WriteMessage starts, because it chooses the label the page is typed into.
    ShowPortrait();
    if (Engine::Label* label = messageBox->nameText.Get()) {
      label->SetEnabled(!actorName.empty());
      if (!actorName.empty()) label->text = actorName;
    }
  }
  if (isNewMessage) {
    Engine::Animator* animator = PanelAnimator(uiController);
    if (animator && animator->isInitialized()) animator->Play(Common::HashIDs::Show, 0.0f);
  }
  StartCoroutine(WriteMessage());
}

void DialogUI::PlaceBox() {
  float y = 0.0f;
  switch (dialogPosition) {
    case DialogPosition::bottom: y = kBottomY; break;
    case DialogPosition::center: y = kCenterY; break;
    case DialogPosition::top: y = kTopY; break;
    case DialogPosition::actor: return;  // the per-frame follow places it
  }
  Engine::Transform& box = messageBox->transform();
  // Clears the place left by following a speaker before the fixed height is applied.
  box.SetPosition(Vector3(0.0f));
  if (auto* rect = messageBox->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(Vector2(0.0f));
  box.SetLocalPosition({0.0f, y, 0.0f});
}

void DialogUI::ShowPortrait() {
  MessageBox& box = *messageBox;
  auto setPortrait = [](const Engine::Handle<Engine::Image>& image, bool on, const Engine::SpriteId& sprite) {
    if (!image) return;
    image->SetEnabled(on);
    if (on) image->sprite = sprite;
  };
  if (!dialogLine.showPortrait) {
    setPortrait(box.portraitLeft, false, {});
    setPortrait(box.portraitRight, false, {});
    messageText = box.messageTextFull;
  } else if (messagePosition == MessagePosition::left) {
    setPortrait(box.portraitLeft, true, dialogLine.portrait);
    setPortrait(box.portraitRight, false, {});
    messageText = box.messageTextRight;
  } else if (messagePosition == MessagePosition::right) {
    setPortrait(box.portraitRight, true, dialogLine.portrait);
    setPortrait(box.portraitLeft, false, {});
    messageText = box.messageTextLeft;
  }
  // The text takes the side opposite the portrait. The full-width label steps in when the chosen
  // one is missing; MessagePosition::none with a portrait keeps the images and label as they were.
  if (!messageText) messageText = box.messageTextFull;
  for (const auto* label : {&box.messageTextFull, &box.messageTextLeft, &box.messageTextRight})
    if (*label) (*label)->SetEnabled(*label == messageText);
}

Engine::Routine DialogUI::WriteMessage() {
  SetActive(dialogNext, false);
  ctr = 0;
  if (dialogVoiceEntry && voiceAudioSource) {
    if (const Engine::AudioClip* clip = dialogVoiceEntry->ClipOf(messageIndex)) {
      voiceAudioSource->clip = clip;
      voiceAudioSource->Play();
    }
  }
  // A copy, so the text stays the same across the suspensions below.
  const std::string page = Page();
  if (messageText) {
    // Hidden before the text is set, so the new page does not appear whole.
    messageText->maxVisibleCharacters = 0;
    messageText->text = page;
  }
  // Steps fall due on a fixed schedule, so the speeds hold whatever the frame rate (several
  // steps may fall in one long frame).
  double due = GameTime();
  auto until = [](double at) { return Engine::WaitUntil([at] { return GameTime() >= at; }); };
  if (isNewMessage) {
    due += waitNewMessage;
    co_await until(due);
  }
  const int length = TextUnits(page);
  while (ctr < length) {
    ctr += 1;
    if (messageText) messageText->maxVisibleCharacters = ctr;
    // Added to the previous due time, not to the current one: a 0.1 s frame at 0.025 s a step
    // types about four characters.
    due += messageSpeed;
    if (GameTime() < due) co_await until(due);
  }
  SetActive(dialogNext, true);
}

void DialogUI::NextDialog() {
  if (!isEnabled) return;
  const int visible = Engine::RichText::VisibleLength(Page());
  if (ctr < visible) {
    // The routine is left running: it goes on from the new ctr and shows dialogNext when it ends.
    ctr = visible;
    if (messageText) messageText->maxVisibleCharacters = ctr;
    return;
  }
  if (voiceAudioSource) voiceAudioSource->Stop();
  if (effectAudioSource) effectAudioSource->PlayOneShot(nextClip);
  Engine::Animator* animator = PanelAnimator(uiController);
  // With three pages, index 1 moves on to 2, and index 2 closes the box.
  if (static_cast<std::size_t>(messageIndex) + 1 < messages.size()) {
    if (animator) animator->speed = 2.0f;
    messageIndex += 1;
    StopAllCoroutines();
    DisplayMessage();
  } else {
    if (animator) animator->speed = 1.0f;
    CloseDialog();
  }
}

void DialogUI::CloseDialog() {
  // A second call stops here, so one closing schedules one announcement.
  if (!isEnabled) return;
  isEnabled = false;
  StopAllCoroutines();
  SetActor(nullptr);
  if (messageText) messageText->maxVisibleCharacters = 0;
  if (uiController) uiController->Hide();
  // Open cancels this call by its name; a close replaced that way raises no event.
  Invoke(kHideDialog, kCloseDelay, [this] { HideDialog(); });
}

void DialogUI::HideDialog() {
  if (OnDialogClosed.HasListeners()) OnDialogClosed.Invoke();
}

void DialogUI::SetupBack(std::function<void()> backAction) {
  SetActive(prompts, true);
  if (!backButton) return;
  backButton->SetupButton(std::make_shared<Common::GenericButtonCommand>(
      Common::LocStrings::PromptSkip().Value(), std::string(), std::move(backAction), std::function<void()>(),
      std::string("UICancel")));
}

void DialogUI::ClearBack() { SetActive(prompts, false); }

bool DialogUI::InputHeldByModal() {
  const int64_t frame = Engine::Time::frameCount();
  Common::ModalPanelUI* modal = Common::ModalPanelUI::Instance();
  if (modal && modal->isRunning) m_modalSeenFrame = frame;
  // A modal last seen in frame 100 still blocks frame 101, and 102 is free. The initial -2 leaves
  // frame 0 unblocked.
  return frame - m_modalSeenFrame <= 1;
}

void DialogUI::Update() {
  // Watched on every frame, paused or not, so the answer that ends a pausing question is seen.
  const bool modalHeld = InputHeldByModal();
  if (Engine::Time::timeScale() == 0.0f || !isEnabled) return;
  using Common::OrvInput;
  using Common::OrvInputAction;
  if (!modalHeld && (OrvInput::GetButtonDown(OrvInputAction::UISUBMIT) || OrvInput::GetButtonDown(OrvInputAction::MUISUBMIT)))
    NextDialog();
  // Follows the input, so a press that closes the box also hides the tail and icon in this frame.
  FollowActor();
}

void DialogUI::FollowActor() {
  Engine::Transform* point = actor.Get();
  if (m_followsActor && (!point || point->gameObject().IsDestroying())) {
    Engine::Log::Warning("DialogUI '" + name() + "': the speaker was destroyed; the box stops following it");
    SetActor(nullptr);
    point = nullptr;
  }
  if (!point) {
    SetActive(dialogTail, false);
    SetActive(dialogIcon, false);
    return;
  }
  Engine::Camera* camera = Engine::Camera::main();
  Engine::RectTransform* area = canvas ? canvas->rectTransform() : nullptr;
  std::optional<Vector2> local;
  if (camera && area) {
    Vector3 screen = camera->WorldToScreenPoint(point->position());
    local = area->ScreenPointToLocalPoint({screen.x, screen.y});
  }
  if (!local) {
    if (!m_followWarned)
      Engine::Log::Warning("DialogUI '" + name() + "': no main camera or canvas to follow the speaker with");
    m_followWarned = true;
    return;
  }
  // The speaker's point goes from world to screen to canvas coordinates and back to world, which
  // puts it on the canvas plane.
  Vector3 p = area->transform().TransformPoint({local->x, local->y, 0.0f});
  // Here the box itself moves and shows its tail; at the fixed heights the icon marks the speaker
  // instead.
  if (dialogPosition == DialogPosition::actor) {
    if (messageBox) messageBox->transform().SetPosition(p);
    SetActive(dialogTail, true);
    SetActive(dialogIcon, false);
  } else if (dialogIcon) {
    SetActive(dialogTail, false);
    dialogIcon->SetActive(true);
    dialogIcon->transform().SetPosition(p);
  } else {
    SetActive(dialogTail, false);
  }
}

}  // namespace Orv::Cutscene
