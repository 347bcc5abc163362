/*
 * Looks up the glyph for shortcutKey and shows or hides the icon, label and background together by
 * the result. The subscription that repeats the lookup lives only between OnEnable and OnDisable.
 */
#include "framework/input/OrvPrompt.h"

#include "engine/input/Input.h"
#include "engine/core/World.h"
#include "framework/input/ControllerGlyphs.h"

namespace Orv::Common {

using namespace Engine;

void OrvPrompt::OnEnable() {
  if (Label* l = mainText.Get()) l->text = promptName.Value();
  CheckShortcutKey();
  InputSystem::Current().inputSourcesUpdated.Add(this, &OrvPrompt::OnInputSourceUpdate);
}

void OrvPrompt::OnDisable() { InputSystem::Current().inputSourcesUpdated.Remove(this, &OrvPrompt::OnInputSourceUpdate); }

void OrvPrompt::CheckShortcutKey() {
  SpriteId glyph = shortcutKey.empty() ? SpriteId{} : ControllerGlyphs::GetGlyph(shortcutKey);
  bool shown = !glyph.empty();
  if (Image* img = shortcutImage.Get()) {
    img->gameObject().SetActive(shown);
    // A hidden image keeps its previous sprite, since an empty glyph is not assigned.
    if (shown) img->sprite = glyph;
  }
  if (Label* l = mainText.Get()) l->gameObject().SetActive(shown);
  if (Image* bg = background.Get()) bg->SetEnabled(shown);
}

}  // namespace Orv::Common
