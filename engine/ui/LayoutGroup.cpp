/*
 * Arranges child rectangles in rows, columns or grids and fits rectangles to their content. Groups
 * and fitters join the world's LayoutSystem when enabled and leave it when disabled, and Rebuild
 * runs their SetLayout, deepest objects first. A group collects its eligible children, works out
 * sizes and positions inside its padding, and writes them through Place. PreferredSize is the
 * reverse direction: it reports the space the children want, which a fitter on the same object
 * uses to resize it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace Orv::Engine {

namespace {
// Counts ancestors, so a root has depth 0 and its direct child depth 1.
int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}
void Join(std::vector<Handle<Component>>& list, Component& c) {
  // A component already in the list is not added again, so it is laid out once per pass.
  if (std::find(list.begin(), list.end(), Handle<Component>(c)) == list.end()) list.emplace_back(c);
}
void Leave(std::vector<Handle<Component>>& list, Component& c) {
  // Handles to destroyed components are cleared out along the way.
  std::erase_if(list, [&](const Handle<Component>& h) { return !h || h == &c; });
}
}  // namespace

// ---------------------------------------------------------------- layout group

void LayoutGroup::OnEnable() { Join(world().System<LayoutSystem>().m_members, *this); }
void LayoutGroup::OnDisable() { Leave(world().System<LayoutSystem>().m_members, *this); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().Children()) {
    GameObject& go = c->gameObject();
    // Only the child's own active flag is tested here, not that of its ancestors.
    if (!go.activeSelf()) continue;
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) continue;
    // A disabled layout element has no say, so its ignoreLayout does not take the child out.
    if (auto* e = go.GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
  Vector2 size = child.rect().size();
  if (auto* e = child.GetComponent<LayoutElement>(); e && e->enabled()) {
    // A negative preferred size means none is set, and the current size stands for that axis; zero
    // is a real request.
    if (e->preferredWidth >= 0.0f) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0.0f) size.y = e->preferredHeight;
  }
  return size;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, float width, float height) {
  child.anchorMin = child.anchorMax = {0.0f, 1.0f};
  child.sizeDelta = {width, height};
  // Input y runs down from the parent's top edge, whereas the anchored position runs up, hence the
  // minus sign. With a centred pivot, x = 10, y = 20 and a size of 100 by 40 give {60, -40}.
  child.SetAnchoredPosition({x + child.pivot.x * width, -(y + (1.0f - child.pivot.y) * height)});
}

Vector2 LayoutGroup::AlignmentFactor() const {
  int a = static_cast<int>(childAlignment);
  // The alignment value is read as a cell in a 3 by 3 table, row by row: 5 gives column 2 and row
  // 1, so {1, 0.5}, the right edge at middle height.
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

Rect LayoutGroup::InnerRect() const {
  auto* rt = GetComponent<RectTransform>();
  Rect r = rt ? rt->rect() : Rect{};
  // The origin is the rectangle's top left corner with y downwards, as Place expects. Padding
  // larger than the rectangle leaves a size of zero, not a negative one.
  return {padding.left, padding.top, std::max(0.0f, r.width - padding.left - padding.right),
          std::max(0.0f, r.height - padding.top - padding.bottom)};
}

// ---------------------------------------------------------------- rows and columns

Vector2 HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, Vector2 inner) const {
  Vector2 own = child.rect().size(), pref = PreferredSizeOf(child);
  // An axis the group does not control keeps the child's current size, and its preferred size is
  // ignored.
  float w = childControlWidth ? pref.x : own.x, h = childControlHeight ? pref.y : own.y;
  // Across the stacking axis a forced child fills the inner size.
  if (m_vertical && childControlWidth && childForceExpandWidth) w = inner.x;
  if (!m_vertical && childControlHeight && childForceExpandHeight) h = inner.y;
  return {w, h};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  const Rect inner = InnerRect();
  const Vector2 innerSize{inner.width, inner.height};
  auto children = LayoutChildren();
  std::vector<Vector2> sizes;
  float total = 0.0f;
  for (RectTransform* c : children) {
    sizes.push_back(ChildSize(*c, innerSize));
    total += m_vertical ? sizes.back().y : sizes.back().x;
  }
  // Gaps lie only between children, so three children have two.
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  const int axis = m_vertical ? 1 : 0;
  // Along the stacking axis forced children share what is left over.
  bool expand = m_vertical ? (childControlHeight && childForceExpandHeight) : (childControlWidth && childForceExpandWidth);
  float room = innerSize[axis] - total;
  if (expand && room > 0.0f && !children.empty()) {
    // With an inner width of 320, two children of 100 and spacing of 20, the total is 220 and the
    // room 100, so each child grows by 50 to 150.
    for (auto& s : sizes) s[axis] += room / static_cast<float>(children.size());
    // The children now fill the axis, so the alignment below has no slack left to shift them by.
    total = innerSize[axis];
  }
  const Vector2 align = AlignmentFactor();
  // When the children need more than the inner size, the slack is held at zero and they start at
  // the padding edge, running over at the far end.
  float pos = (m_vertical ? inner.y : inner.x) + std::max(0.0f, innerSize[axis] - total) * align[axis];
  for (std::size_t i = 0; i < children.size(); ++i) {
    Vector2 s = sizes[i];
    if (m_vertical) {
      float x = inner.x + (inner.width - s.x) * align.x;
      Place(*children[i], x, pos, s.x, s.y);
      pos += s.y + spacing;
    } else {
      float y = inner.y + (inner.height - s.y) * align.y;
      Place(*children[i], pos, y, s.x, s.y);
      pos += s.x + spacing;
    }
  }
}

// Sizes add up along the stacking axis and the largest counts across it: a row of 100 by 30 and 80
// by 50 with spacing 10 wants 190 by 50, plus padding.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  float along = 0.0f, across = 0.0f;
  auto children = LayoutChildren();
  for (RectTransform* c : children) {
    Vector2 s = PreferredSizeOf(*c);
    along += m_vertical ? s.y : s.x;
    across = std::max(across, m_vertical ? s.x : s.y);
  }
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  Vector2 pad{padding.left + padding.right, padding.top + padding.bottom};
  return m_vertical ? Vector2(across, along) + pad : Vector2(along, across) + pad;
}

// ---------------------------------------------------------------- grid

int GridLayoutGroup::Columns(int count) const {
  // A count below one is treated as one, which also keeps the division below from dividing by
  // zero.
  const int n = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount: return n;
    // Rounds up so that the rows suffice: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return std::max(1, (count + n - 1) / n);
    case Constraint::Flexible: break;
  }
  float step = cellSize.x + spacing.x;
  // The last column has no gap after it, so one spacing is added before dividing: a width of 320
  // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
  float room = InnerRect().width + spacing.x;
  // At least one column is returned even when a cell is wider than the room, since callers divide
  // by the result.
  return step > 0.0f ? std::max(1, static_cast<int>(std::floor(room / step))) : 1;
}

void GridLayoutGroup::SetLayout() {
  const Rect inner = InnerRect();
  auto children = LayoutChildren();
  const int count = static_cast<int>(children.size());
  const int cols = Columns(count), rows = std::max(1, (count + cols - 1) / cols);
  // The block is measured with full rows and aligned as a whole, so a partly filled last row
  // starts at the same left edge as the others.
  const Vector2 used{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vector2 align = AlignmentFactor();
  const float x0 = inner.x + std::max(0.0f, inner.width - used.x) * align.x;
  const float y0 = inner.y + std::max(0.0f, inner.height - used.y) * align.y;
  // Cells fill row by row: with 3 columns, index 4 lands in column 1 of row 1.
  for (int i = 0; i < count; ++i)
    Place(*children[static_cast<std::size_t>(i)], x0 + static_cast<float>(i % cols) * (cellSize.x + spacing.x),
          y0 + static_cast<float>(i / cols) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int count = static_cast<int>(LayoutChildren().size());
  // Columns beyond the number of children are not asked for: room for 5 columns with 2 children
  // wants a width of 2 cells. An empty grid still wants one cell.
  const int cols = std::min(Columns(count), std::max(1, count)), rows = std::max(1, (count + cols - 1) / cols);
  return {padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
}

// ---------------------------------------------------------------- fitter

void ContentSizeFitter::OnEnable() { Join(world().System<LayoutSystem>().m_members, *this); }
void ContentSizeFitter::OnDisable() { Leave(world().System<LayoutSystem>().m_members, *this); }

void ContentSizeFitter::SetLayout() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Vector2 want = rt->rect().size();
  // An enabled group takes precedence over a label on the same object; with neither, the current
  // size is kept.
  if (auto* group = GetComponent<LayoutGroup>(); group && group->enabled()) {
    want = group->PreferredSize();
  } else if (auto* label = GetComponent<Label>()) {
    // A label whose width is left alone wraps at that width, so only its height follows the text.
    // Otherwise 0 is passed, which the default measure takes as no wrapping.
    float width = horizontalFit == FitMode::Unconstrained ? want.x : 0.0f;
    want = label->GetPreferredValues(width, std::numeric_limits<float>::infinity());
  }
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
}

// ---------------------------------------------------------------- pass

LayoutSystem::LayoutSystem(World& world) {
  world.AddPhaseHook(FramePhase::AfterLate, [this] { Rebuild(); }, -50);
}

void LayoutSystem::Rebuild() {
  // Dead handles must go before the loop below, which dereferences each one.
  std::erase_if(m_members, [](const Handle<Component>& h) { return !h; });
  std::vector<std::pair<int, Component*>> order;
  for (auto& h : m_members)
    if (h->isActiveAndEnabled()) order.emplace_back(Depth(h->transform()), h.Get());
  // Deepest first; on one object the fitter sizes it before its group arranges the children.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // A child's own size is thus settled before its parent's group reads it.
    if (a.first != b.first) return a.first > b.first;
    // Two fitters or two groups compare as equal, and the stable sort then keeps them in the order
    // they joined.
    return dynamic_cast<ContentSizeFitter*>(a.second) && !dynamic_cast<ContentSizeFitter*>(b.second);
  });
  // Twice, so that a size a group gives a child reaches the child's own children in this frame.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& [depth, c] : order) {
      if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) f->SetLayout();
      else if (auto* g = dynamic_cast<LayoutGroup*>(c)) g->SetLayout();
    }
}

}  // namespace Orv::Engine
