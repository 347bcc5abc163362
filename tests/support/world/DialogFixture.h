#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "framework/input/OrvInput.h"
#include "tests/support/framework/MenuFixture.h"
#include "world/cutscene/DialogUI.h"

namespace Orv::Testing {

// The dialogue box wired as the scene has it, put into the current world under `canvas`: the box
// on its own object, its panel (shown and hidden at once, no animator graph), the message box with
// a name, three message labels and two portraits, the next-page indicator, speaker icon and tail,
// the prompts with a back button, effect and voice sources on the headless audio recorder, and a
// main camera at the origin looking along +z (90 degrees).
class DialogPieces {
  Engine::GameObject& m_canvasObject;  // first: the pieces below are made under it

 public:
  explicit DialogPieces(Engine::Canvas& canvas)
      : m_canvasObject(canvas.gameObject()),
        box(AddPiece<Cutscene::DialogUI>("DialogBox")),
        panel(Piece("DialogPanel", &box.gameObject())),
        messageBox(AddPiece<Cutscene::MessageBox>("MessageBox", &panel)),
        nameText(AddPiece<Engine::Label>("Name", &messageBox.gameObject())),
        fullText(AddPiece<Engine::Label>("MessageFull", &messageBox.gameObject())),
        leftText(AddPiece<Engine::Label>("MessageLeft", &messageBox.gameObject())),
        rightText(AddPiece<Engine::Label>("MessageRight", &messageBox.gameObject())),
        portraitLeft(AddPiece<Engine::Image>("PortraitLeft", &messageBox.gameObject())),
        portraitRight(AddPiece<Engine::Image>("PortraitRight", &messageBox.gameObject())),
        next(Piece("Next", &panel)),
        icon(Piece("Icon", &panel)),
        tail(Piece("Tail", &messageBox.gameObject())),
        prompts(Piece("Prompts", &panel)),
        back(AddPiece<Engine::Button>("Back", &prompts).gameObject().AddComponent<Common::OrvButton>()),
        effects(AddPiece<Engine::AudioSource>("Effects", &box.gameObject())),
        voice(AddPiece<Engine::AudioSource>("Voice", &box.gameObject())),
        camera(MainCamera()) {
    panel.AddComponent<Engine::Animator>();
    box.uiController = panel.AddComponent<Common::UIController>();
    box.messageBox = messageBox;
    messageBox.nameText = nameText;
    messageBox.messageTextFull = fullText;
    messageBox.messageTextLeft = leftText;
    messageBox.messageTextRight = rightText;
    messageBox.portraitLeft = portraitLeft;
    messageBox.portraitRight = portraitRight;
    back.mainText = AddPiece<Engine::Label>("BackText", &back.gameObject());
    box.backButton = back;
    box.prompts = prompts;
    box.canvas = &canvas;
    box.dialogNext = next;
    box.dialogIcon = icon;
    box.dialogTail = tail;
    box.nextClip = &nextClip;
    box.effectAudioSource = effects;
    box.voiceAudioSource = voice;
    panel.SetActive(false);
    prompts.SetActive(false);
    m_closed = box.OnDialogClosed.Add([this] { ++closed; });
  }

  Cutscene::DialogUI& box;
  Engine::GameObject& panel;
  Cutscene::MessageBox& messageBox;
  Engine::Label& nameText;
  Engine::Label& fullText;
  Engine::Label& leftText;
  Engine::Label& rightText;
  Engine::Image& portraitLeft;
  Engine::Image& portraitRight;
  Engine::GameObject& next;
  Engine::GameObject& icon;
  Engine::GameObject& tail;
  Engine::GameObject& prompts;
  Common::OrvButton& back;
  Engine::AudioSource& effects;
  Engine::AudioSource& voice;
  Engine::Camera& camera;
  Engine::AudioClip nextClip{"Next", 0.1f};
  int closed = 0;  // OnDialogClosed so far

  static Cutscene::DialogLine Line(const std::string& message, const std::string& actor = "") {
    Cutscene::DialogLine line;
    line.message.defaultValue = message;
    line.actor.defaultValue = actor;
    return line;
  }

  // What the label in use draws now.
  std::string Shown() const { return box.messageText ? box.messageText->VisibleText() : ""; }
  // The next-page indicator is up: the page is fully typed.
  bool Typed() const { return next.activeSelf(); }
  // The audio calls recorded so far ("play Voice Hello", "oneshot Effects Next", "stop Voice"),
  // emptied.
  std::vector<std::string> Sounds() {
    auto* rec = Engine::AudioSystem::Current().Headless();
    std::vector<std::string> out = rec->Calls();
    rec->Clear();
    return out;
  }

 private:
  Engine::Connection m_closed;
  Engine::GameObject& Piece(const std::string& name, Engine::GameObject* parent = nullptr) {
    auto& go = Engine::GameObject::Create(name, &(parent ? *parent : m_canvasObject).transform());
    go.AddComponent<Engine::RectTransform>();
    return go;
  }
  template <class T>
  T& AddPiece(const std::string& name, Engine::GameObject* parent = nullptr) {
    return Piece(name, parent).AddComponent<T>();
  }
  static Engine::Camera& MainCamera() {
    auto& go = Engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    auto& cam = go.AddComponent<Engine::Camera>();
    cam.fieldOfView = 90.0f;
    return cam;
  }
};


// A menu world (1920 x 1080 canvas on a 1920 x 1080 display) with the dialogue box.
class DialogWorld : public MenuWorld, public DialogPieces {
 public:
  DialogWorld() : DialogPieces(canvas) {}

  // A submit press seen during the next frame (a press in the frame right after another one is
  // a hold, not a new press).
  void Submit() {
    script.Press(Common::OrvInputAction::UISUBMIT);
    Frame();
  }
  // Frames until the page is typed (at most `cap`); -1 when it never is.
  int FramesUntilTyped(int cap = 400) {
    for (int i = 1; i <= cap; ++i) {
      Frame();
      if (Typed()) return i;
    }
    return -1;
  }
};

}  // namespace Orv::Testing
