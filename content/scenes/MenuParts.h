#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "framework/menus/UIController.h"
#include "framework/widgets/EnergyBar.h"

// The shapes the game's screens are built from, in canvas units of the 1920 x 1080 reference: a
// colour scheme, placed elements, panels, labels, gauges, and the list rows that the menus'
// tuning values name.
namespace Orv::Content::MenuParts {

// The list rows (the tuning values' default assets name them).
constexpr const char* kItemRow = "RowItem";
constexpr const char* kAbilityRow = "RowAbility";
constexpr const char* kTargetRow = "RowTarget";
constexpr const char* kPlainRow = "RowGeneric";
constexpr float kRowWidth = 520.0f;  // lists are this wide: rows keep their width
constexpr float kRowHeight = 64.0f;

namespace Colors {
constexpr Engine::Vector4 kPanel{0.07f, 0.08f, 0.13f, 0.92f};
constexpr Engine::Vector4 kRow{0.16f, 0.18f, 0.28f, 1.0f};
constexpr Engine::Vector4 kRowLit{0.32f, 0.4f, 0.68f, 1.0f};  // a list row's back, tinted by its state
constexpr Engine::Vector4 kGaugeBack{0.05f, 0.05f, 0.07f, 1.0f};
constexpr Engine::Vector4 kHp{0.2f, 0.8f, 0.35f, 1.0f};
constexpr Engine::Vector4 kMp{0.25f, 0.5f, 0.95f, 1.0f};
constexpr Engine::Vector4 kStamina{0.95f, 0.75f, 0.2f, 1.0f};
constexpr Engine::Vector4 kExp{0.7f, 0.45f, 0.95f, 1.0f};
constexpr Engine::Vector4 kCast{0.95f, 0.4f, 0.25f, 1.0f};
constexpr Engine::Vector4 kText{0.95f, 0.95f, 0.97f, 1.0f};
constexpr Engine::Vector4 kDim{0.7f, 0.72f, 0.8f, 1.0f};
// Portraits are tinted toward the panels, so a missing picture reads as an empty frame.
constexpr Engine::Vector4 kPortrait{0.3f, 0.33f, 0.45f, 1.0f};
}  // namespace Colors

// An element whose rectangle spans `anchorMin` to `anchorMax` of its parent, its pivot at
// `pivot`, offset by `position` and grown by `size`.
Engine::GameObject& Element(const std::string& name, Engine::GameObject& parent, Engine::Vector2 anchorMin,
                            Engine::Vector2 anchorMax, Engine::Vector2 pivot, Engine::Vector2 position,
                            Engine::Vector2 size);
// Anchored at one point of its parent, its pivot there too.
Engine::GameObject& At(const std::string& name, Engine::GameObject& parent, Engine::Vector2 anchor,
                       Engine::Vector2 position, Engine::Vector2 size);
// Covers its parent less `inset` on every side.
Engine::GameObject& Fill(const std::string& name, Engine::GameObject& parent, float inset = 0.0f);
Engine::Image& Paint(Engine::GameObject& go, Engine::Vector4 color);
Engine::Label& Text(Engine::GameObject& go, const std::string& text, float size,
                    Engine::Label::Alignment alignment = Engine::Label::Alignment::Left,
                    Engine::Vector4 color = Colors::kText);
// A label on an element of its own.
Engine::Label& TextAt(const std::string& name, Engine::GameObject& parent, Engine::Vector2 anchor,
                      Engine::Vector2 position, Engine::Vector2 size, float fontSize,
                      Engine::Label::Alignment alignment = Engine::Label::Alignment::Left);
// A gauge filling rightward over a dark back.
Common::EnergyBar& Gauge(const std::string& name, Engine::GameObject& parent, Engine::Vector2 anchor,
                         Engine::Vector2 position, Engine::Vector2 size, Engine::Vector4 color);
// A panel with a background, shown and hidden at once; it starts hidden.
Common::UIController& Panel(const std::string& name, Engine::GameObject& parent, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size);
// A column that stacks rows `kRowHeight` high under its top, for a list's rows.
Engine::GameObject& RowColumn(Engine::GameObject& parent, Engine::Vector2 topLeft, float width);

// Registers the list rows: a command button with its icon, label and two info lines, the
// target row also with its HP and MP widget.
void RegisterRows(Engine::World& world);

}  // namespace Orv::Content::MenuParts
