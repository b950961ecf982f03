#pragma once
// A hanging rope drawn with the line renderer beside it (a headband's tails): pointQuanity
// points hang from the holder one pointDistance apart, each linked to its neighbour and,
// stiffer or softer, to the point two back. A support point pinned at supportOffset in the
// holder's frame stands in for "two back" of the first link, so the rope leaves its holder
// pointing away from the support. Simulated once per physics step: constraintAccuracy solving
// passes, then a verlet step under GameManager's point gravity.
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "game/fighter/VerletPointMass.h"

namespace Verlet {

class Cloth : public engine::Component {
public:
    bool debugPoints = false;  // development drawing of the points
    bool debugLinks = false;   // and of the links
    /// The support point first, then the rope points from the holder down.
    std::vector<std::unique_ptr<PointMass>> pointMasses;
    std::vector<PointMass*> drawPoints;  // the rope points, as the line shows them
    engine::Handle<engine::LineRenderer> lr;
    int constraintAccuracy = 3;  // solving passes per physics step, >= 1
    int pointQuanity = 0;        // rope points, >= 1
    float pointDistance = 0;     // metres between neighbours, > 0
    float stiffness = 1;         // 0..1, neighbour links
    float mass = 1;              // kg per rope point, > 0
    float supportStiffness = 0;  // 0..1, links to the point two back
    float supportMass = 1;       // kg, > 0
    engine::Vec2 supportOffset{0};

    static void Fields(engine::FieldList<Cloth>& f);
    /// Rejects counts, distances and masses the simulation would divide by or loop on.
    void CheckAuthored(engine::ReadContext& ctx) const;

    /// Builds the points and links at the holder and gives the line one position per point.
    void Build();
    /// One physics step of dt seconds.
    void Simulate(float dt);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    float previousDt_ = 0;
    void DrawDebug() const;
};

}  // namespace Verlet
