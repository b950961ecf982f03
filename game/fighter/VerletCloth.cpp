/*
 * Builds a chain of point masses in Start, moves it in FixedUpdate and copies it to the line
 * renderer in Update. pointMasses owns the points, while drawPoints holds plain pointers to the
 * rope points alone, so the two must be cleared and filled together. Each step solves the links
 * first and moves the points after, then keeps its length so that the next step can rescale the
 * speeds.
 */
#include "game/fighter/VerletCloth.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"

namespace Verlet {

namespace {
constexpr float kDebugPointRadius = 0.03f;  // metres

/// The game's rope gravity; a world without the game (a test arena) uses its physics gravity.
float PointGravity(engine::World& world) {
    if (GameManager::i) return GameManager::i->pointMassGravity;
    auto* physics = world.GetSystem<engine::PhysicsWorld>();
    // Only the vertical part is used, so sideways physics gravity does not reach the rope. Without
    // a physics world the points feel none.
    return physics ? physics->gravity().y : 0;
}
}  // namespace

void Cloth::Fields(engine::FieldList<Cloth>& f) {
    f("debugPoints", &Cloth::debugPoints)("debugLinks", &Cloth::debugLinks)(
        "constraintAccuracy", &Cloth::constraintAccuracy)("pointQuanity", &Cloth::pointQuanity)(
        "pointDistance", &Cloth::pointDistance)("stiffness", &Cloth::stiffness)("mass", &Cloth::mass)(
        "supportStiffness", &Cloth::supportStiffness)("supportMass", &Cloth::supportMass)(
        "supportOffset", &Cloth::supportOffset);
}

void Cloth::CheckAuthored(engine::ReadContext& ctx) const {
    auto expect = [&](const char* field, bool ok, const char* what) {
        if (ok) return;
        engine::PathStep step(ctx, field);
        ctx.Fail(what);
    };
    expect("constraintAccuracy", constraintAccuracy >= 1, "expected at least 1 solving pass");
    expect("pointQuanity", pointQuanity >= 1, "expected at least 1 rope point");
    expect("pointDistance", pointDistance > 0, "expected a distance above 0 (linked points must not coincide)");
    expect("mass", mass > 0, "expected a mass above 0 (links divide by it)");
    expect("supportMass", supportMass > 0, "expected a mass above 0 (links divide by it)");
}

void Cloth::Awake() { lr = GetComponent<engine::LineRenderer>(); }

void Cloth::Start() { Build(); }

void Cloth::Build() {
    // Links hold raw pointers to other points, so the whole set is dropped at once and no
    // surviving link can point at a freed one.
    pointMasses.clear();
    drawPoints.clear();
    engine::Vec3 holder = transform().position();
    for (int i = 0; i < pointQuanity; ++i) {
        auto point = std::make_unique<PointMass>(holder.x, holder.y - pointDistance * static_cast<float>(i));
        point->mass = mass;
        // The support and the first rope point are both pinned and own no links. The support is
        // stored first because the next point finds it through front().
        if (i == 0) {
            auto support = std::make_unique<PointMass>(holder.x, holder.y + pointDistance);
            support->mass = supportMass;
            support->pinTo(object(), supportOffset);
            pointMasses.push_back(std::move(support));
            point->pinTo(object(), {0, 0});
        } else {
            // With the holder at y 2 and pointDistance 0.1, the support is built at 2.1 and the
            // rope points at 2.0, 1.9 and 1.8. Point 1 has no rope point two back, so it links to
            // the support, 0.2 away; point 2 links to drawPoints[0], also 0.2 away.
            PointMass* twoBack = i == 1 ? pointMasses.front().get() : drawPoints[static_cast<size_t>(i - 2)];
            // The new point is added to drawPoints only below, so back() is still its neighbour
            // above.
            point->attachTo(*drawPoints.back(), pointDistance, stiffness);
            point->attachTo(*twoBack, 2 * pointDistance, supportStiffness);
        }
        drawPoints.push_back(point.get());
        pointMasses.push_back(std::move(point));
    }
    if (engine::LineRenderer* line = lr.Get()) line->SetPositionCount(pointQuanity);
}

void Cloth::Simulate(float dt) {
    // Correcting one link shifts points that other links share, so a single pass leaves errors
    // behind. Further passes bring the rope closer to its lengths, at a cost that grows with
    // passes times links.
    for (int pass = 0; pass < constraintAccuracy; ++pass)
        for (auto& point : pointMasses) point->solveConstraints();
    float gravity = PointGravity(object().world());
    // On the first step previousDt_ is 0, which updatePhysics takes to mean there is no earlier
    // length to rescale by.
    for (auto& point : pointMasses) point->updatePhysics(dt, previousDt_, gravity);
    previousDt_ = dt;
}

void Cloth::FixedUpdate() { Simulate(object().world().time().fixedDeltaTime); }

void Cloth::Update() {
    if (engine::LineRenderer* line = lr.Get()) {
        line->SetPositionCount(static_cast<int>(drawPoints.size()));
        for (size_t i = 0; i < drawPoints.size(); ++i)
            line->SetPosition(static_cast<int>(i), {drawPoints[i]->x, drawPoints[i]->y, 0});
    }
    if (debugPoints || debugLinks) DrawDebug();
}

void Cloth::DrawDebug() const {
    auto* render = object().world().GetSystem<engine::RenderSystem>();
    if (!render) return;
    engine::DebugDraw& draw = render->debug();
    for (const auto& point : pointMasses) {
        if (debugPoints) draw.WireSphere({point->x, point->y, 0}, kDebugPointRadius, {1, 1, 0, 1});
        if (debugLinks)
            for (const PointLink& link : point->links)
                draw.Line({link.p1->x, link.p1->y, 0}, {link.p2->x, link.p2->y, 0}, {0, 1, 1, 1});
    }
}

}  // namespace Verlet
