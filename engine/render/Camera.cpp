/*
 * Converts between world units and target pixels for an orthographic view. The conversions share
 * one scale, pixels per unit, which is the target height divided by twice halfHeight, so the width
 * only decides how much is seen sideways. Screen points have y up, while the View made for the
 * painter has y down.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/render/RenderConfig.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Keeps the divisions by halfHeight finite when orthographicSize is zero or negative.
constexpr float kMinHalfHeight = 1e-4f;
}

void Camera::Fields(FieldList<Camera>& f) {
    f("orthographicSize", &Camera::orthographicSize)("depth", &Camera::depth)("clearFlags", &Camera::clearFlags)(
        "backgroundColor", &Camera::backgroundColor)("cullingMask", &Camera::cullingMask);
}

Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->object().tag == "MainCamera") return c;
        // Remembered only as a fallback; a tagged camera later in the list still wins.
        if (!first) first = c;
    }
    return first;
}

Vec2 Camera::pixelSize() const {
    if (auto* render = object().world().GetSystem<RenderSystem>()) return render->screenSize();
    return {renderconfig::kDefaultScreenWidth, renderconfig::kDefaultScreenHeight};
}

float Camera::aspect() const {
    Vec2 s = pixelSize();
    return s.x / s.y;
}

float Camera::halfHeight() const { return std::max(orthographicSize, kMinHalfHeight); }

Vec2 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec2 size = pixelSize();
    // With a 1920 × 1080 target and a half height of 5 this is 108, so a point one unit right of
    // an unturned camera lands at (1068, 540).
    float ppu = size.y / (2 * halfHeight());
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    return size * 0.5f + Vec2(local.x, local.y) * ppu;
}

Vec3 Camera::ScreenToWorldPoint(const Vec2& screen) const {
    Vec2 size = pixelSize();
    float ppu = size.y / (2 * halfHeight());
    Vec2 local = (screen - size * 0.5f) / ppu;
    Vec3 world = transform().position() + transform().rotation() * Vec3(local, 0);
    // The camera's own z is dropped so that the result lies on the plane.
    return {world.x, world.y, 0};
}

void Camera::OrthographicBounds(Vec2& min, Vec2& max) const {
    Vec2 half(halfHeight() * aspect(), halfHeight());
    Vec2 centre(transform().position());
    min = centre - half;
    max = centre + half;
}

View Camera::MakeView() const {
    Vec2 size = pixelSize();
    float ppu = size.y / (2 * halfHeight());
    // pixels = centre + flipY(scale(rotate⁻¹(p - position)))
    Vec3 pos = transform().position();
    // Only the turn about z counts here; the matrix below undoes it by rotating through the
    // negative angle.
    float angle = glm::roll(transform().rotation());
    float c = std::cos(-angle), s = std::sin(-angle);
    glm::mat3 toCamera(c, s, 0, -s, c, 0, 0, 0, 1);  // columns
    glm::mat3 translate(1, 0, 0, 0, 1, 0, -pos.x, -pos.y, 1);
    glm::mat3 toPixels(ppu, 0, 0, 0, -ppu, 0, size.x * 0.5f, size.y * 0.5f, 1);
    View view;
    // Applied right to left: move, turn, then scale and flip, so the turn is about the camera and
    // not the world origin.
    view.toPixels = toPixels * toCamera * translate;
    view.pixelsPerUnit = ppu;
    return view;
}

}  // namespace engine
