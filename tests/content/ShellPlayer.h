#pragma once
#include <string>
#include <vector>

#include "app/screens/TitleMenuUI.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/widgets/OrvButton.h"
#include "tests/content/ShellFixture.h"

namespace Orv::Testing {

// The real game driven as a player drives its screens: actions pressed for a frame, the stick
// pushed for one, on the fixture's keyboard; the menu stack and the rows read as the player sees
// them.
class ShellPlayer : public ShellFixture {
 public:
  using Names = std::vector<std::string>;

  ~ShellPlayer() override {
    Common::OrvButton::GLOBAL_HOLD() = false;
    Common::OrvInput::inputDisplay() = Common::InputDisplay::Auto;
  }

  void Press(const char* action) {
    script->Press(action);
    Frames(2);
  }
  void Push(int axis, float value, int times) {
    for (int i = 0; i < times; ++i) {
      script->SetAxis(axis, value);
      Frames(1);
      script->SetAxis(axis, 0.0f);
      Frames(1);
    }
  }
  void Down(int times = 1) { Push(Common::OrvInputAction::UIVERTICAL, -1.0f, times); }
  void Up(int times = 1) { Push(Common::OrvInputAction::UIVERTICAL, 1.0f, times); }
  void Right() { Push(Common::OrvInputAction::UIHORIZONTAL, 1.0f, 1); }

  // Up to the title menu, a second after the title scene.
  void ToTitleMenu() {
    StartUp();
    ASSERT_TRUE(Engine::Runner::RunUntil(world, [&] { return Title() && Menus().TopMenu() == Title(); }, 200));
  }

  static Common::MultiMenuController& Menus() { return *Common::MultiMenuController::Instance(); }
  static Common::IMultiMenu* Top() { return Menus().TopMenu(); }
  static Common::ModalPanelUI& Dialog() { return *Common::ModalPanelUI::Instance(); }
  static Vellora::TitleMenuUI* Title() { return Engine::World::Current().FindObjectOfType<Vellora::TitleMenuUI>(); }

  static std::string Label(Engine::GameObject* row) {
    auto* b = row ? row->GetComponent<Common::OrvButton>() : nullptr;
    return b && b->mainText ? Engine::RichText::Strip(b->mainText->text) : "";
  }
  static Names Rows(const Common::SelectionMenu& list) {
    Names out;
    for (int i = 0; i < list.ButtonCount(); ++i) out.push_back(Label(list.GetButton(i)));
    return out;
  }
  static Engine::GameObject* Selected() { return Engine::EventSystem::current()->currentSelectedGameObject(); }
};

}  // namespace Orv::Testing
