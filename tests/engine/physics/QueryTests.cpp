// Rays and overlaps: fixed buffers, result order, masks and trigger policy.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_fixture;

namespace {

// Places mostly static shapes at known distances and checks which colliders the queries return, in
// what order and how many. Results go into the caller's array, whose size caps the count, and the
// return value says how many entries were filled. The expected distances follow from shape sizes
// and positions, so moving or resizing a shape means working them out again.
struct QueryTest : ::testing::Test {
    Scene scene;
    Collider* ColliderOf(Object* o) { return o->GetComponent<Collider>(); }
};

TEST_F(QueryTest, OverlapsComeByDistanceThenIdIntoAFixedBuffer) {
    // Created first but farthest away, so neither creation order nor id order alone would give the
    // expected result.
    Object* far = scene.Ball("Far", {2, 0}, 0.5f, 0);
    Object* tieB = scene.Ball("TieB", {0, -1}, 0.5f, 0);
    Object* tieA = scene.Ball("TieA", {0, 1}, 0.5f, 0);
    Object* near = scene.Ball("Near", {0.5f, 0}, 0.5f, 0);
    Collider* results[3];
    // Four balls overlap the sphere and three fit; the farthest is dropped, not the last one
    // found. The larger buffer below confirms the fourth.
    int n = scene.physics.OverlapSphere({0, 0, 0}, 2.f, results);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(results[0], ColliderOf(near));
    EXPECT_EQ(results[1], ColliderOf(tieB));  // equal distance: created first, lower id
    EXPECT_EQ(results[2], ColliderOf(tieA));
    Collider* all[8];
    EXPECT_EQ(scene.physics.OverlapSphere({0, 0, 0}, 2.f, all), 4);
    EXPECT_EQ(all[3], ColliderOf(far));
}

TEST_F(QueryTest, MasksAndTriggerPolicyFilterEachCollider) {
    Object* solid = scene.Box("Solid", {0, 0}, {1, 1}, 0, 3);
    Object* trigger = scene.Box("Trigger", {0.2f, 0}, {1, 1}, 0, 4);
    trigger->GetComponent<BoxCollider>()->SetTrigger(true);
    Collider* r[4];
    EXPECT_EQ(scene.physics.OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quat(1, 0, 0, 0), r), 1);
    EXPECT_EQ(r[0], ColliderOf(solid));
    EXPECT_EQ(scene.physics.OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quat(1, 0, 0, 0), r, kAllLayers,
                                       QueryTriggers::Collide),
              2);
    // The mask picks the trigger's layer, yet the default policy still leaves triggers out: a
    // collider has to pass both filters.
    EXPECT_FALSE(scene.physics.CheckBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quat(1, 0, 0, 0), 1u << 4));
    EXPECT_TRUE(scene.physics.CheckBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quat(1, 0, 0, 0), 1u << 4, QueryTriggers::Collide));
    EXPECT_FALSE(scene.physics.CheckSphere({0, 3, 0}, 0.5f));
}

TEST_F(QueryTest, RaysHonourLengthAndComeNearestFirst) {
    scene.Box("Wall", {50, 0}, {1, 10}, 0);
    Object* post = scene.Box("Post", {5, 0}, {1, 10}, 0);
    RaycastHit hit;
    // The post's near face is at 5 - 0.5 = 4.5, just beyond a length of 4.
    EXPECT_FALSE(scene.physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.f));
    // The direction has length 2 on purpose: the distance must still come out as 4.5 in world
    // units, not 2.25.
    ASSERT_TRUE(scene.physics.Raycast({0, 0, 0}, {2, 0, 0}, hit, 10.f));
    EXPECT_EQ(hit.collider, ColliderOf(post));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    RaycastHit hits[4];
    ASSERT_EQ(scene.physics.RaycastAll({0, 0, 0}, {1, 0, 0}, hits), 2);  // unlimited
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 49.5f, 1e-3f);
    EXPECT_EQ(scene.physics.RaycastAll({0, 0, 0}, {1, 0, 0}, hits, kUnlimited, 1u << 7), 0);
}

TEST_F(QueryTest, QueriesSeeAMovedBodyWithoutAStep) {
    Object* ball = scene.Ball("Ball", {0, 0}, 0.5f);
    scene.Step();
    // Moves the transform with no step afterwards, so the query itself has to take the new
    // position into account, and the old place must be empty.
    ball->transform().SetPosition({10, 0, 0});
    EXPECT_TRUE(scene.physics.CheckSphere({10, 0, 0}, 0.1f));
    EXPECT_FALSE(scene.physics.CheckSphere({0, 0, 0}, 0.1f));
}

TEST_F(QueryTest, OneColliderRayAndClosestPoint) {
    Object* box = scene.Box("Box", {0, 0}, {2, 2}, 0);
    auto* collider = ColliderOf(box);
    RaycastHit hit;
    // The near face is at x = -1, 4 away from the start at -5. The second ray, at y = 3, passes
    // above the top at 1.
    ASSERT_TRUE(collider->Raycast({-5, 0, 0}, {1, 0, 0}, hit, 10));
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_FALSE(collider->Raycast({-5, 3, 0}, {1, 0, 0}, hit, 10));
    Vec3 p = collider->ClosestPoint({5, 0.5f, 0});
    EXPECT_NEAR(p.x, 1, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 1e-3f);
    // A point inside the box is its own closest point and is not pushed out to the surface.
    Vec3 inside = collider->ClosestPoint({0.2f, 0.1f, 0});
    EXPECT_FLOAT_EQ(inside.x, 0.2f);
}

}  // namespace
