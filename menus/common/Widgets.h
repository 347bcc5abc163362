#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/text/NumberText.h"
#include "framework/widgets/EnergyBar.h"

namespace Orv::Rpg {

// Writes into the parts a screen or a HUD may leave unset in its layout: each does nothing for
// a part that is not there.
namespace Widgets {

inline void SetText(const Engine::Handle<Engine::Label>& label, std::string text) {
  if (label) label->text = std::move(text);
}
inline void SetBar(const Engine::Handle<Common::EnergyBar>& bar, float value) {
  if (bar) bar->SetValue(value);
}
inline void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
// The label's own object, shown or hidden.
inline void SetShown(const Engine::Handle<Engine::Label>& label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}

// A gauge's number followed, when `full`, by its maximum in smaller type: "25<size=80%> / 60<size=100%>".
inline std::string ValueText(const std::string& value, float maximum, bool full) {
  if (!full) return value;
  return value + "<size=80%> / " + Common::NumberText(maximum) + "<size=100%>";
}

}  // namespace Widgets
}  // namespace Orv::Rpg
