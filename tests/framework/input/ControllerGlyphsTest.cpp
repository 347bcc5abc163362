/*
 * Checks which picture stands for an action, and how an on-screen prompt shows it. GetGlyph
 * depends on three things: the device in use, the element the action is bound to on that device,
 * and the picture set, which for a pad follows the display option. A prompt repeats this lookup
 * when the device changes and hides its parts when the answer is empty. GameInputWorld supplies
 * the bindings, and AddGlyphs the sets, whose pictures are named by set and element.
 */
#include <gtest/gtest.h>

#include "framework/input/ControllerGlyphs.h"
#include "framework/text/Loc.h"
#include "framework/input/OrvPrompt.h"
#include "tests/support/framework/GameInputFixture.h"

using namespace Orv::Common;
using namespace Orv::Engine;
using Orv::Testing::GameInputWorld;

TEST(ControllerGlyphs, PadGlyphsComeFromTheSetTheDisplayOptionPicks) {
  GameInputWorld w;
  w.AddGlyphs();
  InputController& pad = w.input.ConnectJoystick("Pad");
  w.script.UseController(pad);
  // The option swaps the picture set but not the element looked up. With the pad in use, Keyboard
  // gives "kb:1", the pad's element 1 in the keyboard set, not the "kb:101" that the keyboard
  // itself would give. The value 42 names no option and falls back to the same set as Auto.
  const std::pair<InputDisplay, const char*> cases[] = {
      {InputDisplay::Auto, "xbox:1"},     {InputDisplay::Xbox, "xbox:1"},   {InputDisplay::Playstation, "ps:1"},
      {InputDisplay::Nintendo, "nin:1"},  {InputDisplay::Steam, "steam:1"}, {InputDisplay::Keyboard, "kb:1"},
      {static_cast<InputDisplay>(42), "xbox:1"}};
  for (auto [display, glyph] : cases) {
    OrvInput::inputDisplay() = display;
    EXPECT_EQ(ControllerGlyphs::GetGlyph("UISubmit"), glyph) << static_cast<int>(display);
  }
  OrvInput::inputDisplay() = InputDisplay::Mouse;
  EXPECT_EQ(ControllerGlyphs::GetGlyph("UISubmit"), "") << "the mouse set has no pad element 1";
  // The same set can still answer for "Nav", so choosing the mouse display does not empty every
  // action.
  EXPECT_EQ(ControllerGlyphs::GetGlyph("Nav"), "mouse:nav");
}

TEST(ControllerGlyphs, SidesNavAndMissingPieces) {
  GameInputWorld w;
  auto& glyphs = w.AddGlyphs();
  InputController& pad = w.input.ConnectJoystick("Pad");
  w.script.UseController(pad);
  EXPECT_EQ(ControllerGlyphs::GetGlyph("Interact"), "xbox:11") << "negative side without its own picture";
  // The last entry of the set is the one "Interact" resolves to, so adding to that fixture set can
  // break this line. The entry is changed in place and the next lookup sees it, so glyphs are not
  // cached.
  w.xboxSet.glyphs.back().glyphNeg = "xbox:stick-down";
  EXPECT_EQ(ControllerGlyphs::GetGlyph("Interact"), "xbox:stick-down");
  EXPECT_EQ(ControllerGlyphs::GetGlyph("Nav"), "xbox:nav");
  EXPECT_EQ(ControllerGlyphs::GetGlyph("Map"), "") << "bound, but not in the set";
  EXPECT_EQ(ControllerGlyphs::GetGlyph("Nope"), "");
  EXPECT_EQ(ControllerGlyphs::GetGlyph(""), "");
  // A default entry asked for a range outside the enum still answers with an empty string.
  EXPECT_EQ(GlyphEntry{}.GetGlyph(static_cast<AxisRange>(7)), "");

  w.script.UseDevice(ControllerType::Keyboard);
  EXPECT_EQ(ControllerGlyphs::GetGlyph("UISubmit"), "kb:101");
  EXPECT_EQ(ControllerGlyphs::GetGlyph("Nav"), "kb:nav");
  w.script.UseDevice(ControllerType::Mouse);
  EXPECT_EQ(ControllerGlyphs::GetGlyph("MUISubmit"), "") << "mouse-bound actions show no glyph";

  // With the keyboard set removed the lookup gives an empty string instead of following a null
  // pointer or borrowing another set.
  glyphs.keyboard = nullptr;
  w.script.UseDevice(ControllerType::Keyboard);
  EXPECT_EQ(ControllerGlyphs::GetGlyph("UISubmit"), "");
  EXPECT_EQ(ControllerGlyphs::GetGlyph("Nav"), "");
  // The lookup finds no instance straight away, with no frame in between. The reference glyphs
  // must not be used after this.
  Destroy(&glyphs);
  w.script.UseController(pad);
  EXPECT_EQ(ControllerGlyphs::GetGlyph("UISubmit"), "") << "no instance in the scenes";
}

TEST(ControllerGlyphs, BeforeAnyUseTheFirstPadOrElseTheKeyboard) {
  GameInputWorld w;
  w.AddGlyphs();
  EXPECT_TRUE(ControllerGlyphs::IsKeyboard());
  EXPECT_EQ(ControllerGlyphs::GetGlyph("UISubmit"), "kb:101");
  // Until some device has been used, a connected pad counts as the one in use, although nothing on
  // it was pressed.
  w.input.ConnectJoystick("Pad");
  EXPECT_FALSE(ControllerGlyphs::IsKeyboard());
  EXPECT_EQ(ControllerGlyphs::GetGlyph("UISubmit"), "xbox:1");
  // Actual use outranks a mere connection: the pad is still connected, but the keyboard now
  // decides.
  w.script.UseDevice(ControllerType::Keyboard);
  EXPECT_TRUE(ControllerGlyphs::IsKeyboard());
  w.input.AddCustomController(OrvInputCustomController::CustomController0::SOURCEID,
                              OrvInputCustomController::CustomController0::NAME);
  w.script.UseDevice(ControllerType::Custom);
  EXPECT_FALSE(ControllerGlyphs::IsKeyboard());
}

namespace {
// Holds references to objects of the world given to MakePrompt, so it must not outlive that world.
struct PromptParts {
  OrvPrompt& prompt;
  Image& image;
  Label& text;
  Image& background;
};
PromptParts MakePrompt(GameInputWorld& w, const std::string& action) {
  auto& go = w.Element("Prompt");
  // The object stays inactive while its parts are added and wired, so the prompt first becomes
  // active with its image, label and background set. Activating it earlier would let it run with
  // null parts.
  go.SetActive(false);
  auto& prompt = go.AddComponent<OrvPrompt>();
  prompt.promptName = LocalizedText("Prompts/Nav", "Select");
  prompt.shortcutKey = action;
  auto& image = w.Add<Image>("Glyph", &go);
  auto& text = w.Add<Label>("Text", &go);
  auto& background = go.AddComponent<Image>();
  prompt.shortcutImage = &image;
  prompt.mainText = &text;
  prompt.background = &background;
  go.SetActive(true);
  return {prompt, image, text, background};
}
}  // namespace

TEST(ControllerGlyphs, PromptFollowsTheDeviceAndHidesWithoutAGlyph) {
  GameInputWorld w;
  w.AddGlyphs();
  w.script.UseDevice(ControllerType::Keyboard);
  auto p = MakePrompt(w, "UISubmit");
  // No language table exists in this world, so the label shows the fallback text of the
  // LocalizedText rather than its key.
  EXPECT_EQ(p.text.text, "Select");
  EXPECT_EQ(p.image.sprite, "kb:101");
  EXPECT_TRUE(p.text.gameObject().activeSelf());

  InputController& pad = w.input.ConnectJoystick("Pad");
  EXPECT_EQ(p.image.sprite, "kb:101") << "a new pad alone changes nothing while the keyboard is in use";
  // The press is noticed when the next frame runs, unlike UseDevice, whose effect is checked
  // without one.
  w.script.PressElement(pad, Orv::Testing::Pad::kEast);
  w.Frame();
  EXPECT_EQ(p.image.sprite, "xbox:1") << "the pad's glyph once it is used";

  w.script.UseDevice(ControllerType::Mouse);
  EXPECT_FALSE(p.image.gameObject().activeSelf());
  EXPECT_FALSE(p.text.gameObject().activeSelf());
  EXPECT_FALSE(p.background.enabled());

  // Disabled while hidden by the mouse. The switch to the keyboard would bring the glyph back, so
  // parts that stay hidden show that the prompt no longer listens.
  p.prompt.SetEnabled(false);
  w.script.UseDevice(ControllerType::Keyboard);
  EXPECT_FALSE(p.image.gameObject().activeSelf()) << "a disabled prompt does not follow";
  // Enabling looks the glyph up again by itself, so the device change missed in the meantime is
  // caught up without a new one.
  p.prompt.SetEnabled(true);
  EXPECT_TRUE(p.image.gameObject().activeSelf());
  EXPECT_TRUE(p.background.enabled());
}

TEST(ControllerGlyphs, PromptWithoutShortcutHides) {
  GameInputWorld w;
  w.AddGlyphs();
  // An empty action name has no glyph, so the prompt hides from the start, although its text could
  // be resolved.
  auto p = MakePrompt(w, "");
  EXPECT_FALSE(p.image.gameObject().activeSelf());
  EXPECT_FALSE(p.text.gameObject().activeSelf());
  EXPECT_FALSE(p.background.enabled());
}

TEST(ControllerGlyphs, PromptTextFollowsTheLanguageWhenEnabledAgain) {
  GameInputWorld w;
  w.AddGlyphs();
  Loc::RegisterTypes();
  AssetDatabase db;
  db.LoadText(R"({"type": "LocTable", "langName": "Deutsch",
                  "locValues": [{"key": "Prompts/Nav", "val": "Auswahl"}]})",
              "Deutsch.json");
  auto& loc = GameObject::Create("Loc").AddComponent<Loc>();
  loc.locTables = db.All<LocTable>();
  w.script.UseDevice(ControllerType::Keyboard);
  auto p = MakePrompt(w, "UISubmit");
  // False means success here: the switch took effect, as the German text at the end of the test
  // shows.
  ASSERT_FALSE(Loc::SetLanguage("Deutsch"));
  // The mouse hides the prompt and the keyboard shows it again, which is the strongest refresh a
  // device change causes, and the old text still remains.
  w.script.UseDevice(ControllerType::Mouse);
  w.script.UseDevice(ControllerType::Keyboard);
  EXPECT_EQ(p.text.text, "Select") << "device news re-checks the glyph, not the text";
  // Switching the object off and on runs the enabling step, where the text is resolved anew.
  p.prompt.gameObject().SetActive(false);
  p.prompt.gameObject().SetActive(true);
  EXPECT_EQ(p.text.text, "Auswahl");
  ASSERT_FALSE(Loc::SetLanguage("English"));
}
