#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "framework/services/CombatText.h"
#include "framework/services/CombatTextFactory.h"
#include "tests/support/framework/ScriptedRandom.h"

namespace Orv::Testing {

// A combat text factory on a camera and canvas of the current world, whose shown texts can be
// read back in order: the text, its mode (from its colour) and where it was anchored. It is
// also the random source while alive: the factory's placement offsets are answered here, every
// other draw goes to the script, so a test scripts exactly the draws of the rules it calls.
class CombatTextRecorder final : public Common::RandomSource {
 public:
  struct Text {
    std::string text;
    Common::CombatTextMode mode;
    Engine::Vector2 at;  // the viewport point of the anchor
  };

  explicit CombatTextRecorder(Engine::World& world) {
    world.RegisterPrefab(kTemplate, [](Engine::GameObject& go) {
      go.AddComponent<Engine::RectTransform>();
      auto& text = go.AddComponent<Common::CombatText>();
      text.distance = kOffset;
      text.wordText = &Engine::GameObject::Create("Word", &go.transform()).AddComponent<Engine::Label>();
      text.wordText->color = kUncoloured;
    });
    auto& camera = Engine::GameObject::Create("TextCamera");
    camera.SetTag(Common::Tags::mainCamera);
    m_camera = &camera.AddComponent<Engine::Camera>();
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& canvas = Engine::GameObject::Create("TextCanvas");
    canvas.AddComponent<Engine::RectTransform>();
    m_factory = &canvas.AddComponent<Common::CombatTextFactory>();
    m_factory->combatTextTemplate = kTemplate;
    Script({});
  }
  ~CombatTextRecorder() override { Common::Tools::SetRandomSource(nullptr); }
  CombatTextRecorder(const CombatTextRecorder&) = delete;
  CombatTextRecorder& operator=(const CombatTextRecorder&) = delete;

  // The rule draws from now on, in order, as ScriptedRandom takes them.
  void Script(std::initializer_list<double> draws) {
    m_script.reset();
    m_script = std::make_unique<ScriptedRandom>(draws);
    Common::Tools::SetRandomSource(this);
  }
  ScriptedRandom& script() { return *m_script; }

  // The texts shown since the last Clear, in order.
  std::vector<Text> Texts() const {
    std::vector<Text> out;
    for (const auto& handle : m_factory->combatTextPooler.pooledObjects) {
      Engine::GameObject* go = handle.Get();
      if (!go || !go->activeSelf()) continue;
      auto* text = go->GetComponent<Common::CombatText>();
      auto* rect = go->GetComponent<Engine::RectTransform>();
      out.push_back({text->wordText->text, ModeOf(*text), rect->anchorMin});
    }
    return out;
  }
  std::vector<std::string> Words() const {
    std::vector<std::string> out;
    for (const Text& t : Texts()) out.push_back(t.text);
    return out;
  }
  // Takes every shown text back into the pool.
  void Clear() {
    for (const auto& handle : m_factory->combatTextPooler.pooledObjects)
      if (Engine::GameObject* go = handle.Get()) {
        go->SetActive(false);
        go->GetComponent<Common::CombatText>()->wordText->color = kUncoloured;
      }
  }
  // The viewport point a text anchored at `anchor` shows at.
  Engine::Vector2 ViewportOf(const Engine::Transform& anchor) const {
    const Engine::Vector3 p = m_camera->WorldToViewportPoint(anchor.position());
    return {p.x, p.y};
  }

  int32_t Range(int32_t min, int32_t max) override { return m_script->Range(min, max); }
  float Range(float min, float max) override {
    if (min == -kOffset && max == kOffset) return 0.0f;  // a text's placement offset
    return m_script->Range(min, max);
  }
  uint64_t Bits() override { return m_script->Bits(); }

 private:
  static constexpr const char* kTemplate = "RecordedCombatText";
  // Exact in binary and far from any amount a rule draws between.
  static constexpr float kOffset = 1.0f / 1024.0f;
  // Status words keep the label's colour: this one marks them.
  static constexpr Engine::Vector4 kUncoloured{0.0f, 0.0f, 0.0f, 0.0f};

  static Common::CombatTextMode ModeOf(const Common::CombatText& t) {
    using Common::CombatTextMode;
    const Engine::Vector4 c = t.wordText->color;
    if (c == kUncoloured) return CombatTextMode::StatusNerf;
    const std::pair<Engine::Vector4, CombatTextMode> modes[] = {
        {t.None, CombatTextMode::None},         {t.HPLoss, CombatTextMode::HPMinus},
        {t.HPGain, CombatTextMode::HPPlus},     {t.MPLoss, CombatTextMode::MPMinus},
        {t.MPGain, CombatTextMode::MpPlus},     {t.Blocked, CombatTextMode::Blocked},
        {t.Weakness, CombatTextMode::Weakness}, {t.Fatal, CombatTextMode::Fatal}};
    for (const auto& [colour, mode] : modes)
      if (c == colour) return mode;
    return CombatTextMode::StatusBuff;
  }

  Engine::Camera* m_camera = nullptr;
  Common::CombatTextFactory* m_factory = nullptr;
  std::unique_ptr<ScriptedRandom> m_script;
};

}  // namespace Orv::Testing
