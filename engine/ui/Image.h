#pragma once
// A UI image: a sprite (or a flat colour without one) stretched over the rect and tinted by the
// colour. Filled images show only `fillAmount` (0..1) of themselves: cut horizontally,
// vertically, or as a clock sweep (Radial360) starting at `fillOrigin`.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
    enum class FillOrigin { Left, Right, Bottom, Top };

    SpriteRef sprite;
    Type imageType = Type::Simple;  // "type" names the component in content
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    float fillAmount = 1;
    bool fillClockwise = true;
    static void Fields(FieldList<Image>& f);

    /// Sets fillAmount, clamped to 0..1.
    void SetFillAmount(float amount);
    /// Sizes the rect to the sprite's own size (canvas units: pixels at 100 pixels per unit).
    void SetNativeSize();
    std::optional<Vec2> PreferredSize() const override;
    void DrawGraphic(Painter& painter, const View& view, float alpha) override;

private:
    void DrawRadial(Painter& painter, const View& view, const Rect& r, const Color& c);
};

template <>
struct EnumNames<Image::Type> {
    static constexpr EnumName<Image::Type> names[] = {{Image::Type::Simple, "Simple"}, {Image::Type::Filled, "Filled"}};
};
template <>
struct EnumNames<Image::FillMethod> {
    static constexpr EnumName<Image::FillMethod> names[] = {{Image::FillMethod::Horizontal, "Horizontal"},
                                                            {Image::FillMethod::Vertical, "Vertical"},
                                                            {Image::FillMethod::Radial360, "Radial360"}};
};
template <>
struct EnumNames<Image::FillOrigin> {
    static constexpr EnumName<Image::FillOrigin> names[] = {{Image::FillOrigin::Left, "Left"},
                                                            {Image::FillOrigin::Right, "Right"},
                                                            {Image::FillOrigin::Bottom, "Bottom"},
                                                            {Image::FillOrigin::Top, "Top"}};
};

}  // namespace engine
