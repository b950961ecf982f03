#pragma once
// Layout groups own their children's places (and, when they control child sizes, their sizes)
// while enabled; disabled, they leave children where they are. Children are placed from the
// group's top-left, inside its padding, aligned by childAlignment. Placing sets a child's anchors
// to the top-left corner and its anchored position.
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Alignment.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    Vec2 size() const { return {left + right, top + bottom}; }
    static void Fields(FieldList<RectOffset>& f);
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    static void Fields(FieldList<LayoutGroup>& f);

    /// The size the group needs for its children (canvas units).
    virtual Vec2 PreferredSize() const = 0;
    /// Places (and sizes) the children now.
    virtual void Arrange() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    /// Puts `child` with its top-left corner at `topLeft` (x right, y down from the group's
    /// top-left) and, when given, this size.
    void Place(RectTransform& child, Vec2 topLeft, const Vec2* size) const;
};

/// A row (horizontal) or column (vertical) of children with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;
    static void Fields(FieldList<HorizontalOrVerticalLayoutGroup>& f);

    /// Sets the spacing and lays the children out again at once.
    void SetSpacing(float value);
    Vec2 PreferredSize() const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    Vec2 ChildSize(const RectTransform& child) const;
    int axis_;  // 0: horizontal, 1: vertical
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
    static void Fields(FieldList<HorizontalLayoutGroup>& f) { f.Inherit<HorizontalOrVerticalLayoutGroup>(); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
    static void Fields(FieldList<VerticalLayoutGroup>& f) { f.Inherit<HorizontalOrVerticalLayoutGroup>(); }
};

/// Children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // > 0
    static void Fields(FieldList<GridLayoutGroup>& f);

    Vec2 PreferredSize() const override;
    void Arrange() override;

private:
    int Columns(size_t count, float innerWidth) const;
};

template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr EnumName<GridLayoutGroup::Constraint> names[] = {
        {GridLayoutGroup::Constraint::Flexible, "Flexible"},
        {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
        {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"}};
};

}  // namespace engine
