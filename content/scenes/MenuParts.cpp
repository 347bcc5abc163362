/*
 * Builds interface elements in layers. Element sets up the rectangle, At and Fill choose its
 * anchors, and Paint and Text put a graphic on it; gauges, panels, columns and rows are put
 * together from these. The helpers create objects at once under the given parent and return a
 * reference for the caller to wire up. Rows differ: RegisterRows only stores their builders under
 * names, and a list makes its rows from the name.
 */
#include "content/scenes/MenuParts.h"

#include "engine/animation/Animator.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/widgets/OrvButton.h"
#include "menus/common/TargetHUD.h"

namespace Orv::Content::MenuParts {

using namespace Engine;

// The size is added to the span between the anchors. With both anchors at one point it is the
// plain size; with stretched anchors, zero matches the parent and a negative value shrinks it.
GameObject& Element(const std::string& name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 position, Vector2 size) {
  auto& go = GameObject::Create(name, &parent.transform());
  auto& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(position);
  return go;
}

// With the pivot on the anchor, offsets count from the matching edge: anchor {1, 0.5} and x -12
// put the right edge 12 units inside the parent's.
GameObject& At(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  return Element(name, parent, anchor, anchor, anchor, position, size);
}

// An inset of 10 gives a size of -20 on both axes, and the centred pivot splits that into 10 on
// each side.
GameObject& Fill(const std::string& name, GameObject& parent, float inset) {
  return Element(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset});
}

Image& Paint(GameObject& go, Vector4 color) {
  auto& image = go.AddComponent<Image>();
  image.color = color;
  return image;
}

Label& Text(GameObject& go, const std::string& text, float size, Label::Alignment alignment, Vector4 color) {
  auto& label = go.AddComponent<Label>();
  label.text = text;
  label.fontSize = size;
  label.alignment = alignment;
  label.color = color;
  return label;
}

// The text starts empty; whoever receives the label fills it in.
Label& TextAt(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
              float fontSize, Label::Alignment alignment) {
  return Text(At(name, parent, anchor, position, size), "", fontSize, alignment);
}

Common::EnergyBar& Gauge(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                         Vector4 color) {
  GameObject& back = At(name, parent, anchor, position, size);
  Paint(back, Colors::kGaugeBack);
  // Pinned to the back's left edge with its pivot there, so a change of width moves only the right
  // end. It starts at the gauge's full width and stretches to its height.
  GameObject& fill = Element("Fill", back, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {size.x, 0.0f});
  Paint(fill, color);
  auto& bar = back.AddComponent<Common::EnergyBar>();
  bar.bar = fill.GetComponent<RectTransform>();
  return bar;
}

Common::UIController& Panel(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& go = At(name, parent, anchor, position, size);
  Paint(go, Colors::kPanel);
  go.AddComponent<Animator>();
  auto& panel = go.AddComponent<Common::UIController>();
  // Hidden only after its components are on it. Code that must run while the panel is hidden
  // belongs on another object.
  go.SetActive(false);
  return panel;
}

GameObject& RowColumn(GameObject& parent, Vector2 topLeft, float width) {
  // Anchor and pivot are both at the top left, so the column grows downward from a height of zero.
  GameObject& column = Element("Rows", parent, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, topLeft, {width, 0.0f});
  auto& layout = column.AddComponent<VerticalLayoutGroup>();
  layout.spacing = 6.0f;
  layout.childControlHeight = true;
  auto& fitter = column.AddComponent<ContentSizeFitter>();
  // The height follows the rows: three rows take 3 * 64 + 2 * 6 = 204 units.
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  return column;
}

namespace {

// A row: the toolkit button on a coloured back, drawn at a quarter when disabled (its canvas
// group), the icon at its left, the label, and the two info lines at its right.
Common::OrvButton& MakeRow(GameObject& go) {
  auto& rt = go.AddComponent<RectTransform>();
  rt.sizeDelta = {kRowWidth, kRowHeight};
  // The column controls its children's height, so the row has to state its own here; the
  // rectangle's height alone would not hold.
  go.AddComponent<LayoutElement>().preferredHeight = kRowHeight;
  // The back shows the row's state: dim at rest, full while highlighted.
  auto& button = go.AddComponent<Button>();
  button.transition = Selectable::Transition::ColorTint;
  button.targetGraphic = &Paint(go, Colors::kRowLit);
  button.colors.normalColor = {0.45f, 0.45f, 0.45f, 1.0f};
  button.colors.highlightedColor = {0.7f, 0.7f, 0.7f, 1.0f};
  button.colors.pressedColor = {0.85f, 0.85f, 0.85f, 1.0f};
  button.colors.selectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
  // The same tint as at rest, so only the canvas group's fade sets a disabled row apart.
  button.colors.disabledColor = {0.45f, 0.45f, 0.45f, 1.0f};
  go.AddComponent<CanvasGroup>();
  auto& row = go.AddComponent<Common::OrvButton>();
  GameObject& icon = At("Icon", go, {0.0f, 0.5f}, {8.0f, 0.0f}, {48.0f, 48.0f});
  row.iconImage = icon.AddComponent<Image>();
  // Starts 12 units past the icon, which ends at 8 + 48 = 56.
  row.mainText = TextAt("Label", go, {0.0f, 0.5f}, {68.0f, 0.0f}, {300.0f, 40.0f}, 30.0f);
  // The two info lines share a right edge, one centred above the row's middle and the other below
  // it.
  row.info1Text = TextAt("Info1", go, {1.0f, 0.5f}, {-12.0f, 12.0f}, {150.0f, 34.0f}, 26.0f, Label::Alignment::Right);
  row.info2Text = TextAt("Info2", go, {1.0f, 0.5f}, {-12.0f, -16.0f}, {300.0f, 28.0f}, 20.0f, Label::Alignment::Right);
  row.info2Text->color = Colors::kDim;
  return row;
}

}  // namespace

void RegisterRows(World& world) {
  // These three names share one builder. They stay separate templates, so one can change without
  // touching the menus that name the others.
  for (const char* name : {kItemRow, kAbilityRow, kPlainRow})
    world.RegisterPrefab(name, [](GameObject& go) { MakeRow(go); });
  world.RegisterPrefab(kTargetRow, [](GameObject& go) {
    MakeRow(go);
    auto& hud = go.AddComponent<Rpg::TargetHUD>();
    // The hero and enemy sets cover the same area of the row, and the HUD holds both. The hero set
    // has a text and two bars, the enemy set a single bar.
    GameObject& hero = Fill("HeroSet", go);
    hud.playerSet = &hero;
    hud.hpText1 = TextAt("Hp", hero, {1.0f, 0.5f}, {-12.0f, 16.0f}, {200.0f, 30.0f}, 24.0f, Label::Alignment::Right);
    hud.hpBar1 = Gauge("HpBar", hero, {1.0f, 0.5f}, {-12.0f, -10.0f}, {160.0f, 8.0f}, Colors::kHp);
    // The bars are 8 high with centres 12 apart, which leaves a gap of 4 between them.
    hud.mpBar = Gauge("MpBar", hero, {1.0f, 0.5f}, {-12.0f, -22.0f}, {160.0f, 8.0f}, Colors::kMp);
    GameObject& enemy = Fill("EnemySet", go);
    hud.enemySet = &enemy;
    hud.hpBar2 = Gauge("HpBar", enemy, {1.0f, 0.5f}, {-12.0f, 0.0f}, {160.0f, 10.0f}, Colors::kHp);
  });
}

}  // namespace Orv::Content::MenuParts
