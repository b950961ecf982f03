#pragma once
// Sizes its own rect to what its layout components ask for (a text's preferred width, a layout
// group's preferred size), per axis.
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    static void Fields(FieldList<ContentSizeFitter>& f);
    /// Resizes the rect now.
    void Fit();
};

template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static constexpr EnumName<ContentSizeFitter::FitMode> names[] = {
        {ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
        {ContentSizeFitter::FitMode::MinSize, "MinSize"},
        {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"}};
};

}  // namespace engine
