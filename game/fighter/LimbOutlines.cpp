/*
 * Draws a dark outline of each box, sphere and capsule collider under this component's object
 * through the renderer's debug drawing. Start switches that drawing on and registers a provider
 * that calls Draw; Draw looks the colliders up afresh on each call. Colliders of other kinds get
 * no outline.
 */
#include "game/fighter/LimbOutlines.h"

#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace {
const engine::Color kOutline{0.1f, 0.1f, 0.1f, 1};

void DrawRect(engine::DebugDraw& draw, const engine::Transform& t, engine::Vec3 centre, engine::Vec2 half) {
    std::vector<engine::Vec3> corners;
    for (engine::Vec2 c : {engine::Vec2(-1, -1), engine::Vec2(1, -1), engine::Vec2(1, 1), engine::Vec2(-1, 1)})
        corners.push_back(t.TransformPoint(centre + engine::Vec3(c * half, 0)));
    draw.WirePolygon(corners, kOutline);
}
}  // namespace

void LimbOutlines::Start() {
    auto* render = object().world().GetSystem<engine::RenderSystem>();
    if (!render) return;
    render->debug().SetEnabled(true);
    // The lambda outlives this call, so it keeps a handle and tests it before drawing, not a bare
    // this.
    render->debug().AddProvider([self = engine::Handle<LimbOutlines>(this)](engine::DebugDraw& draw) {
        if (const LimbOutlines* outlines = self.Get(); outlines && outlines->isActiveAndEnabled()) outlines->Draw(draw);
    });
}

void LimbOutlines::Draw(engine::DebugDraw& draw) const {
    for (const engine::Collider* collider : GetComponentsInChildren<engine::Collider>()) {
        const engine::Transform& t = collider->transform();
        engine::Vec3 scale = t.lossyScale();
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
            DrawRect(draw, t, box->center(), engine::Vec2(box->size()) * 0.5f);
        } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) {
            // TransformPoint places only the centre, so the radius is scaled by hand; radius 0.5
            // at x scale -2 gives 1.
            draw.WireSphere(t.TransformPoint(sphere->center()), sphere->radius() * std::abs(scale.x), kOutline);
        } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(collider)) {
            // The capsule shows as a rectangle with its height along local x.
            DrawRect(draw, t, capsule->center(), {capsule->height() * 0.5f, capsule->radius()});
        }
    }
}
