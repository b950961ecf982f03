/*
 * Measures and places children in a row, a column or a grid. The groups collect their children
 * through LayoutChildren, compute in a space with x right and y down from the top-left, and hand
 * each result to Place, which turns it into anchors and an anchored position. PreferredSize only
 * measures, while Arrange writes to the children. Changing a field moves nothing until the next
 * Arrange, except through SetSpacing, which arranges an active group at once.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectOffset::Fields(FieldList<RectOffset>& f) {
    f("left", &RectOffset::left)("right", &RectOffset::right)("top", &RectOffset::top)("bottom", &RectOffset::bottom);
}

void LayoutGroup::Fields(FieldList<LayoutGroup>& f) {
    f("padding", &LayoutGroup::padding)("childAlignment", &LayoutGroup::childAlignment);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children())
        if (TakesPartInLayout(child->object())) out.push_back(child->object().GetComponent<RectTransform>());
    return out;
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, const Vec2* size) const {
    // Anchors that coincide make sizeDelta the child's full size, which the lines below rely on.
    child.anchorMin = child.anchorMax = Vec2(0, 1);
    if (size) child.sizeDelta = *size;
    Vec2 s = child.sizeDelta;
    // The anchored position is that of the pivot, with y up, hence the pivot offset and the sign
    // change. A 50 by 20 child with a centred pivot at topLeft (10, 5) gets (35, -15).
    child.anchoredPosition = {topLeft.x + child.pivot.x * s.x, -(topLeft.y + (1 - child.pivot.y) * s.y)};
    // The fields are written directly and applied once, which also moves the rects below the child
    // to fit its new size.
    child.Apply(true);
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldList<HorizontalOrVerticalLayoutGroup>& f) {
    f.Inherit<LayoutGroup>()("spacing", &HorizontalOrVerticalLayoutGroup::spacing)(
        "childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)(
        "childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)(
        "childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)(
        "childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)(
        "reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float value) {
    spacing = value;
    if (isActiveAndEnabled()) Arrange();
}

// The size a child counts with: its preferred size on the axes the group controls, else its own.
Vec2 HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child) const {
    Vec2 own = child.rectSize(), preferred = LayoutPreferredSize(child.object());
    return {childControlWidth ? preferred.x : own.x, childControlHeight ? preferred.y : own.y};
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto children = LayoutChildren();
    Vec2 size(0);
    for (auto* child : children) {
        Vec2 s = ChildSize(*child);
        // Sizes add up along the group's axis, while across it the largest child decides.
        size[axis_] += s[axis_];
        size[1 - axis_] = std::max(size[1 - axis_], s[1 - axis_]);
    }
    if (!children.empty()) size[axis_] += spacing * static_cast<float>(children.size() - 1);
    return size + padding.size();
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    if (children.empty()) return;
    // Only this local list is turned round; the order of the children in the hierarchy stays.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    // From here a is the axis the children follow and c the one across it.
    const int a = axis_, c = 1 - axis_;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    Vec2 inner = own->rectSize() - padding.size();
    Vec2 align = AlignmentFactors(childAlignment);
    Vec2 start(padding.left, padding.top);

    std::vector<Vec2> sizes;
    std::vector<float> flex;
    float total = spacing * static_cast<float>(children.size() - 1), flexTotal = 0;
    for (auto* child : children) {
        sizes.push_back(ChildSize(*child));
        // Forced expansion gives a child a weight of at least 1, so one with a larger flexible
        // size still takes more.
        float f = std::max(LayoutFlexibleSize(child->object())[a], expand[a] ? 1.f : 0.f);
        flex.push_back(f);
        total += sizes.back()[a];
        flexTotal += f;
    }
    float spare = inner[a] - total;
    // The row as a whole is aligned only when no child takes the spare room. When the children do
    // not fit, they start at the padding and run over the far end.
    float pos = start[a] + (spare > 0 && flexTotal == 0 ? spare * align[a] : 0);
    for (size_t i = 0; i < children.size(); ++i) {
        // With 300 inside, children of 100 and 50 and a spacing of 10, 140 is spare; equal weights
        // make slots of 170 and 120. Children are not shrunk when the room is short.
        float slot = sizes[i][a] + (spare > 0 && flexTotal > 0 ? spare * flex[i] / flexTotal : 0);
        Vec2 size = sizes[i];
        if (control[a]) size[a] = slot;
        // Across the axis a controlled child fills the inner size when expanding, else it is
        // capped to it. An uncontrolled child keeps its own size.
        if (control[c]) size[c] = expand[c] ? inner[c] : std::min(size[c], inner[c]);
        Vec2 topLeft;
        // A child whose size is not controlled may be smaller than its slot and is aligned within
        // it.
        topLeft[a] = pos + (slot - size[a]) * align[a];
        topLeft[c] = start[c] + (inner[c] - size[c]) * align[c];
        Place(*children[i], topLeft, &size);
        pos += slot + spacing;
    }
}

void GridLayoutGroup::Fields(FieldList<GridLayoutGroup>& f) {
    f.Inherit<LayoutGroup>()("cellSize", &GridLayoutGroup::cellSize)("spacing", &GridLayoutGroup::spacing)(
        "constraint", &GridLayoutGroup::constraint)("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::Columns(size_t count, float innerWidth) const {
    int n = std::max(1, static_cast<int>(count));
    int k = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount: return k;
        // Rounds up, so that no more than k rows are needed: 7 children in 3 rows take 3 columns.
        case Constraint::FixedRowCount: return (n + k - 1) / k;
        case Constraint::Flexible: break;
    }
    // A negative width means there is none to fit into, so the grid comes out near square: 7
    // children give 3 columns.
    if (innerWidth < 0) return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    // The last column has no gap after it, so one gap is added to the width before dividing. A
    // width of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. At least one column is
    // kept, which callers need as they divide by the result.
    return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x))));
}

Vec2 GridLayoutGroup::PreferredSize() const {
    auto count = LayoutChildren().size();
    auto* own = GetComponent<RectTransform>();
    int cols = Columns(count, constraint == Constraint::Flexible && own ? own->rectSize().x - padding.size().x : -1);
    int rows = (static_cast<int>(count) + cols - 1) / cols;
    // Without children there are no rows, and the check keeps a gap from being taken off the
    // height.
    auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.f; };
    return Vec2(span(cols, cellSize.x, spacing.x), span(rows, cellSize.y, spacing.y)) + padding.size();
}

void GridLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    auto* own = GetComponent<RectTransform>();
    if (children.empty() || !own) return;
    Vec2 inner = own->rectSize() - padding.size();
    int cols = Columns(children.size(), inner.x);
    int rows = (static_cast<int>(children.size()) + cols - 1) / cols;
    // A single row that is not full is aligned by the columns it really uses.
    int usedCols = std::min(cols, static_cast<int>(children.size()));
    Vec2 block(usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    Vec2 origin = Vec2(padding.left, padding.top) + (inner - block) * AlignmentFactors(childAlignment);
    for (size_t i = 0; i < children.size(); ++i) {
        // The remainder is the column and the quotient the row, so cells fill from left to right
        // and then downwards.
        Vec2 cell(static_cast<float>(static_cast<int>(i) % cols), static_cast<float>(static_cast<int>(i) / cols));
        Place(*children[i], origin + cell * (cellSize + spacing), &cellSize);
    }
}

}  // namespace engine
