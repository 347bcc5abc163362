#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Orv::Engine {

class World;

struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Where children sit in the space a group has left over.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// What an element asks of the group around it. Without one (or with a size below 0) an element
// asks for the size it has.
class LayoutElement : public Component {
 public:
  LayoutElement() { DoesNotStep(); }
  bool ignoreLayout = false;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
};

// Arranges the active children of its object (those with a RectTransform that do not ignore
// layout), in sibling order, inside its rectangle less the padding. A group drives its
// children's anchors to its top left corner and sets their anchored positions (and, where it
// controls them, their sizes). The world's layout pass runs every group after LateUpdate;
// SetLayout() arranges one at once.
class LayoutGroup : public Component {
 public:
  LayoutGroup() { DoesNotStep(); }
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void SetLayout() = 0;
  // The size that holds every child with the padding and spacing.
  virtual Vector2 PreferredSize() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  static Vector2 PreferredSizeOf(const RectTransform& child);
  // Puts a child's rectangle at (x, y) from this rectangle's top left (y counts down).
  static void Place(RectTransform& child, float x, float y, float width, float height);
  Vector2 AlignmentFactor() const;  // 0, 0.5 or 1 across and down
  Rect InnerRect() const;
};

// Stacks children top to bottom (VerticalLayoutGroup) or left to right (HorizontalLayoutGroup),
// `spacing` apart. With childControlWidth/Height a child takes its preferred size on that axis
// (the whole inner size when forced to expand); otherwise it keeps its own.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  void SetLayout() override;
  Vector2 PreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

 private:
  Vector2 ChildSize(const RectTransform& child, Vector2 inner) const;
  bool m_vertical;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

// Cells of one size in rows from the top left: as many columns as fit (Flexible), a fixed
// number of columns, or a fixed number of rows.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void SetLayout() override;
  Vector2 PreferredSize() const override;

 private:
  int Columns(int count) const;
};

// Sizes its own rectangle to what it holds: the preferred size of the layout group on its object,
// else of its label's text.
class ContentSizeFitter : public Component {
 public:
  ContentSizeFitter() { DoesNotStep(); }
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayout();
  void OnEnable() override;
  void OnDisable() override;
};

// The layout pass of a world: after LateUpdate (AfterLate, before the cameras and drawing),
// deepest first so that nested groups are sized before the ones holding them, every fitter and
// group that is live. Rebuild() runs it at once.
class LayoutSystem {
 public:
  explicit LayoutSystem(World& world);
  void Rebuild();

 private:
  friend class LayoutGroup;
  friend class ContentSizeFitter;
  std::vector<Handle<Component>> m_members;
};

}  // namespace Orv::Engine
