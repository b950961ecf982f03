/*
 * Scales a screen-space canvas to the screen, keeps canvases registered with the world's UI system
 * while enabled, and draws a canvas's tree. FitToScreen sets the scale and the root rect, placing
 * the object in pixels. MakeView and ScreenToCanvasWorld build on that: unless a world-space
 * canvas finds a camera, world units are taken as pixels. Draw walks the objects, adding a clip
 * for a mask and removing it when the walk leaves that object.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace engine {

void Canvas::Fields(FieldList<Canvas>& f) {
    f("renderMode", &Canvas::renderMode)("worldCamera", &Canvas::worldCamera)("sortingLayer", &Canvas::sortingLayer)(
        "sortingOrder", &Canvas::sortingOrder)("referenceResolution", &Canvas::referenceResolution)(
        "matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    // Both sizes are floored at 1, so a zero screen or reference neither divides by zero nor takes
    // the log of zero.
    Vec2 ratio = glm::max(screen, Vec2(1)) / glm::max(reference, Vec2(1));
    float t = std::clamp(match, 0.f, 1.f);
    // Blending logs lets opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a plain
    // average would give 1.25.
    return std::exp2(std::log2(ratio.x) * (1 - t) + std::log2(ratio.y) * t);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->object().GetComponent<Canvas>()) return false;
    return true;
}

Camera* Canvas::camera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (auto* c = worldCamera.Get<Camera>()) return c;
    return Camera::Main(object().world());
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (auto* ui = object().world().GetSystem<UiSystem>()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* ui = object().world().GetSystem<UiSystem>()) ui->RemoveCanvas(this);
}

void Canvas::FitToScreen(Vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !isScreenSpace()) return;
    scale_ = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.5f);
    rt->sizeDelta = screen / scale_;
    Transform& t = transform();
    t.SetLocalScale({scale_, scale_, 1});
    t.SetPosition({screen * 0.5f, t.position().z});
    // Reads back the local position that the world-space move produced, so the rect's stored
    // position agrees with it before Apply runs.
    rt->anchoredPosition = Vec2(t.localPosition());
    rt->Apply(true);
}

View Canvas::MakeView(Vec2 targetPixels) const {
    if (renderMode == RenderMode::WorldSpace)
        if (Camera* c = camera()) return c->MakeView();
    View v;
    // glm takes columns, so this is y' = height - y: for a target 1080 high, 0 maps to 1080 and
    // 1080 to 0.
    v.toPixels = glm::mat3(1, 0, 0, 0, -1, 0, 0, targetPixels.y, 1);  // flip y: origin bottom-left
    return v;
}

Vec2 Canvas::ScreenToCanvasWorld(Vec2 screen) const {
    if (renderMode == RenderMode::WorldSpace)
        if (Camera* c = camera()) return Vec2(c->ScreenToWorldPoint(screen));
    return screen;
}

void Canvas::Draw(Painter& painter, const View& view) {
    detail::WalkCanvas(
        object(), {},
        [&](Object& o, const detail::WalkState& state) {
            Mask* mask = o.GetComponent<Mask>();
            // A disabled mask counts as none, matching the test on leaving, so clips are pushed
            // and popped in pairs.
            if (mask && !mask->enabled()) mask = nullptr;
            for (const auto& c : o.components()) {
                if (!c->enabled()) continue;
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && (!mask || mask->showMaskGraphic))
                    g->DrawGraphic(painter, view, state.alpha);
                else if (auto* r = dynamic_cast<Renderer*>(c.get()))
                    r->Draw(painter, view);
            }
            // The clip comes after this object's own components are drawn, so its shape does not
            // cut them.
            if (mask) {
                std::vector<Vec2> shape;
                for (Vec2 p : mask->WorldShape()) shape.push_back(view.Apply(p));
                painter.PushClip(std::move(shape));
            }
            return true;
        },
        [&](Object& o) {
            if (Mask* mask = o.GetComponent<Mask>(); mask && mask->enabled()) painter.PopClip();
        });
}

}  // namespace engine
