#pragma once
// An orthographic camera looking down +z at the x/y plane. The view is 2 × orthographicSize
// world units high; its width follows the render target's aspect. Screen points are pixels of
// the render target with the origin at the bottom-left, y up.
#include "engine/base/Math.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

struct View;
class World;

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    float orthographicSize = 5;  // half the view height, world units
    int depth = 0;               // cameras draw in ascending depth
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    LayerMask cullingMask{0xffffffffu};  // object layers this camera draws
    static void Fields(FieldList<Camera>& f);

    /// The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* Main(const World& world);
    /// Target width / height (from the window, the offscreen target or the headless size).
    float aspect() const;
    /// Render-target size in pixels (each at least 1).
    Vec2 pixelSize() const;
    /// World units from the view centre to its top edge, never below a tiny positive value.
    float halfHeight() const;
    /// World point to screen pixels (origin bottom-left, y up).
    Vec2 WorldToScreenPoint(const Vec3& world) const;
    /// Screen pixels to the world point on the z = 0 plane.
    Vec3 ScreenToWorldPoint(const Vec2& screen) const;
    /// The visible world box (min, max) ignoring camera rotation.
    void OrthographicBounds(Vec2& min, Vec2& max) const;
    /// World to target pixels (y down), as the painter wants it.
    View MakeView() const;
};

template <>
struct EnumNames<Camera::ClearFlags> {
    static constexpr EnumName<Camera::ClearFlags> names[] = {{Camera::ClearFlags::SolidColor, "SolidColor"},
                                                             {Camera::ClearFlags::Nothing, "Nothing"}};
};

}  // namespace engine
