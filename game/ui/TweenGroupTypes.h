#pragma once
// The vocabulary of UI tween groups, apart from TweenGroup so a step (TweenData) can name it
// without including the group. TweenGroup derives from this, so the kinds read as
// TweenGroup::TweenType and so on.
#include "engine/base/EnumNames.h"

struct TweenGroupTypes {
    /// What a step animates.
    enum class TweenType {
        NotSet = -1,
        AnchoredPosition = 0,
        AnchoredPositionY = 1,
        AnchoredPositionX = 2,
        ImageAlpha = 10,
        TextAlpha = 11,
        RectTransformScale = 20,
        HorizontalLayoutGroupSpacing = 30,
        CanvasGroupAlpha = 40,
    };
    /// How an authored float becomes a distance.
    enum class FloatType { Float = 0, RectTransformWidth = 1, RectTransformHeight = 2 };
    enum class Sign { Positive = 1, Negative = -1 };
    enum class StaggeredDelayDirection { Down = 0, Up = 1 };

    /// Every type but AnchoredPosition and NotSet animates one float.
    static constexpr bool IsFloatType(TweenType t) { return t != TweenType::NotSet && t != TweenType::AnchoredPosition; }
};

template <>
struct engine::EnumNames<TweenGroupTypes::TweenType> {
    using T = TweenGroupTypes::TweenType;
    static constexpr EnumName<T> names[] = {{T::NotSet, "NotSet"},
                                            {T::AnchoredPosition, "AnchoredPosition"},
                                            {T::AnchoredPositionY, "AnchoredPositionY"},
                                            {T::AnchoredPositionX, "AnchoredPositionX"},
                                            {T::ImageAlpha, "ImageAlpha"},
                                            {T::TextAlpha, "TextAlpha"},
                                            {T::RectTransformScale, "RectTransformScale"},
                                            {T::HorizontalLayoutGroupSpacing, "HorizontalLayoutGroupSpacing"},
                                            {T::CanvasGroupAlpha, "CanvasGroupAlpha"}};
};
template <>
struct engine::EnumNames<TweenGroupTypes::FloatType> {
    using T = TweenGroupTypes::FloatType;
    static constexpr EnumName<T> names[] = {
        {T::Float, "Float"}, {T::RectTransformWidth, "RectTransformWidth"}, {T::RectTransformHeight, "RectTransformHeight"}};
};
template <>
struct engine::EnumNames<TweenGroupTypes::Sign> {
    using T = TweenGroupTypes::Sign;
    static constexpr EnumName<T> names[] = {{T::Positive, "Positive"}, {T::Negative, "Negative"}};
};
template <>
struct engine::EnumNames<TweenGroupTypes::StaggeredDelayDirection> {
    using T = TweenGroupTypes::StaggeredDelayDirection;
    static constexpr EnumName<T> names[] = {{T::Down, "Down"}, {T::Up, "Up"}};
};
