// A knocked-out fighter falls as a rag doll: after it settles its limbs lie out along the floor
// within their joint limits, not folded into a heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FighterWorld.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using fighter_world::FighterWorld;

namespace {
struct Fall {
    const char* name;
    int team;       // 1 faces right, 2 faces left
    float pushX;    // the blow along the floor, N·s: + to the right
};
// GoogleTest finds this through argument-dependent lookup and prints the name in its messages in
// place of raw bytes.
void PrintTo(const Fall& f, std::ostream* out) { *out << f.name; }

// Fighters face each other, so most knock-outs come from the front; strong blows from behind
// happen after a pass.
const Fall kFalls[] = {
    {"facing right, hit hard from the front", 1, -40},
    {"facing right, hit lightly from the front", 1, -10},
    {"facing right, hit hard from behind", 1, 40},
    {"facing left, hit hard from the front", 2, 40},
    {"facing left, hit lightly from the front", 2, 10},
    {"facing left, hit hard from behind", 2, -40},
};

struct Extent {
    // Starts inside out, so the first point added sets all four bounds.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    void Add(Vec3 p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
};

/// Both ends of every limb's box, the head's centre.
Extent BodyExtent(HumanidController& fighter) {
    Extent e;
    for (const auto& body : fighter.rbs) {
        if (!body) continue;
        const Transform& t = body->transform();
        const auto* joint = body->GetComponent<ConfigurableJoint>();
        // The joint's anchor lies at one end of the limb on its local x axis, so an anchor at -0.2
        // gives a half length of 0.2. A body without a joint adds its centre twice.
        float half = joint ? -joint->anchor().x : 0;
        e.Add(t.position() + t.right() * half);
        e.Add(t.position() - t.right() * half);
    }
    return e;
}

class KnockOutSprawl : public ::testing::TestWithParam<Fall> {};
}  // namespace

TEST_P(KnockOutSprawl, TheBodyLiesOutAlongTheFloorWithinItsJointLimits) {
    const Fall& fall = GetParam();
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(fall.team, 0);
    arena.Seconds(1);  // standing
    fighter->KnockedOut();
    if (Rigidbody* torso = fighter->rbs[static_cast<size_t>(HumanidController::Rbs::Torso)].Get())
        torso->AddForce({fall.pushX, 10, 0}, ForceMode::Impulse);
    // The impulse acts once, so these seconds only let the body fall and settle before it is
    // measured.
    arena.Seconds(4);

    Extent e = BodyExtent(*fighter);
    std::string at = " x " + std::to_string(e.minX) + ".." + std::to_string(e.maxX) + " y " + std::to_string(e.minY) + ".." +
                     std::to_string(e.maxY);
    EXPECT_GT(e.maxX - e.minX, 1.5f) << "lying out, not heaped:" << at;
    EXPECT_LT(e.maxY - e.minY, 0.9f) << "lying on the floor:" << at;
    for (const auto& body : fighter->rbs) {
        const auto* joint = body ? body->GetComponent<ConfigurableJoint>() : nullptr;
        // Empty slots, bodies without a joint and joints without limits have nothing to check.
        if (!joint || joint->angularXMotion() != JointMotion::Limited) continue;
        // Limits can give a little under load, hence ten degrees of slack at each end: limits of
        // -100..110 accept -110..120.
        EXPECT_GE(joint->angleDegrees(), joint->lowAngularXLimit() - 10) << body->object().name;
        EXPECT_LE(joint->angleDegrees(), joint->highAngularXLimit() + 10) << body->object().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Falls, KnockOutSprawl, ::testing::ValuesIn(kFalls), [](const auto& info) {
    std::string name;
    // GoogleTest names may hold only letters, digits and underscores, so "facing right, hit"
    // becomes "facing_right__hit". The cast is needed because isalnum is undefined for negative
    // char values.
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(KnockOutSprawl, TheNextWalkToSpawnStandsTheHipsUpAgain) {
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    Rigidbody& hips = *fighter->root.Get();
    // A copy rather than a reference, so it keeps the upright pose while the hips fall.
    const Quat standing = hips.transform().rotation();
    fighter->KnockedOut();
    hips.AddForce({-40, 10, 0}, ForceMode::Impulse);
    arena.Seconds(3);
    ASSERT_GT(std::abs(hips.transform().eulerAngles().z - 90), 45) << "the hips went down with the body";
    fighter->ResetForSetupRound();
    fighter->MoveToSpawn(0.5f);
    // The walk takes 0.5 s; the second after it lets the body come to rest.
    arena.Seconds(1.5f);
    EXPECT_TRUE(hips.constraints().freezeRotationZ);
    // A quaternion and its negative are the same rotation, hence the absolute value. Above 0.999
    // the two poses differ by less than about 5.2 degrees.
    EXPECT_GT(std::abs(glm::dot(hips.transform().rotation(), standing)), 0.999f);
    EXPECT_GT(fighter->object().FindChild("Head")->transform().position().y, 1.5f) << "standing again";
}
