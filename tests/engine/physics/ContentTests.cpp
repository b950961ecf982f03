// Authored physics components: bad sizes, masses and limits fail when content loads, naming
// the file and the field, and never reach Bullet.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Runs authored component JSON through validation and through building, and feeds bad numbers to
// the setters. A bad component must make ValidateObjectTree throw a ContentError with file and
// path, and make BuildFromJson return null without leaving an object in the world. The setters
// have no error to report, so they are checked by the old value still being there. A valid limb
// goes the whole way, from JSON to a joint that is built after one frame.
struct BadCase {
    const char* name;
    const char* component;  // JSON of one component
    const char* field;      // expected at the end of the error's path
};

class BadContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadContent, IsRejectedNamingFileAndField) {
    // Comes first in each test, before component types are looked up by their JSON names.
    RegisterPhysicsTypes();
    // The component becomes the sole element of the array, which is why the expected paths start
    // with components.0. The parser is given another file name than the ReadContext, so the check
    // on e.file shows that the name comes from the context.
    Json tree = ParseJson(std::string(R"({"name": "Limb", "components": [)") + GetParam().component + "]}", "t.json");
    ReadContext ctx("templates/limb.json");
    try {
        ValidateObjectTree(tree, ctx);
        // FAIL returns from the test, so a tree that validates by mistake never reaches the build
        // below.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, "templates/limb.json");
        EXPECT_TRUE(e.path.ends_with(GetParam().field)) << e.path;
    }
    // The same tree now takes the loading route, which must report failure by a null result
    // instead of letting the exception out.
    World world;
    world.AddSystem<PhysicsWorld>();
    EXPECT_EQ(world.BuildFromJson(tree, "templates/limb.json"), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
}

// In NegativeBox the -2 is at fault, since a z size of 0 is accepted in the good limb below.
// FlatMesh's points lie on one line and enclose no area, crossed limits are reported on the high
// one, and ParallelAxes has two z vectors that differ just in length.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContent,
    ::testing::Values(
        BadCase{"ZeroRadius", R"({"type": "SphereCollider", "radius": 0})", "components.0.radius"},
        BadCase{"NegativeBox", R"({"type": "BoxCollider", "size": [1, -2, 0]})", "components.0.size"},
        BadCase{"NegativeCapsule", R"({"type": "CapsuleCollider", "height": -1})", "components.0.height"},
        BadCase{"FlatMesh", R"({"type": "MeshCollider", "points": [[0, 0], [1, 1], [2, 2]]})", "components.0.points"},
        BadCase{"ZeroMass", R"({"type": "Rigidbody", "mass": 0})", "components.0.mass"},
        BadCase{"NegativeDrag", R"({"type": "Rigidbody", "drag": -1})", "components.0.drag"},
        BadCase{"LimitsCrossed", R"({"type": "ConfigurableJoint", "lowAngularXLimit": 30, "highAngularXLimit": -30})",
                "components.0.highAngularXLimit"},
        BadCase{"ZeroLinearLimit", R"({"type": "ConfigurableJoint", "linearLimit": 0})", "components.0.linearLimit"},
        BadCase{"NegativeSpring", R"({"type": "ConfigurableJoint", "angularXDrive": {"positionSpring": -5}})",
                "components.0.angularXDrive.positionSpring"},
        BadCase{"ParallelAxes", R"({"type": "ConfigurableJoint", "axis": [0, 0, 1], "secondaryAxis": [0, 0, 2]})",
                "components.0.secondaryAxis"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadValues, SettersIgnoreNonFiniteAndNonPositiveValues) {
    RegisterPhysicsTypes();
    World world;
    world.AddSystem<PhysicsWorld>();
    Object* o = world.CreateObject("Limb");
    auto* sphere = o->AddComponent<SphereCollider>();
    auto* body = o->AddComponent<Rigidbody>();
    // NaN makes every ordered comparison false and infinity is greater than 0, so a plain "value
    // <= 0" test would let both through.
    for (float bad : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        sphere->SetRadius(bad);
        body->SetMass(bad);
    }
    // No valid value was ever set, so 0.5 and 1 are the defaults that the rejected calls left
    // alone.
    EXPECT_FLOAT_EQ(sphere->radius(), 0.5f);
    EXPECT_FLOAT_EQ(body->mass(), 1);
}

TEST(GoodContent, BuildsARigLimbFromJson) {
    RegisterPhysicsTypes();
    Json tree = ParseJson(R"({"name": "Arm", "layer": 8, "rotation": [0, 0, 270], "components": [
        {"type": "BoxCollider", "size": [0.4, 0.1, 0]},
        {"type": "Rigidbody", "mass": 0.7, "drag": 0.1, "constraints": {"freezeRotationZ": false},
         "collisionDetectionMode": "ContinuousDynamic"},
        {"type": "ConfigurableJoint", "axis": [0, 0, 1], "anchor": [-0.2, 0, 0], "angularXMotion": "Limited",
         "lowAngularXLimit": -30, "highAngularXLimit": 80, "angularXDrive": {"positionSpring": 500, "positionDamper": 10}}]})",
                          "t.json");
    World world;
    world.AddSystem<PhysicsWorld>();
    Object* arm = world.BuildFromJson(tree, "templates/arm.json");
    ASSERT_NE(arm, nullptr);
    auto* joint = arm->GetComponent<ConfigurableJoint>();
    EXPECT_EQ(joint->angularXMotion(), JointMotion::Limited);
    EXPECT_FLOAT_EQ(joint->highAngularXLimit(), 80);
    EXPECT_EQ(arm->GetComponent<Rigidbody>()->collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
    // The joint names no connected body, and one frame is enough for it to be built.
    world.Frame(0.02f);
    EXPECT_TRUE(joint->isBuilt());
}

}  // namespace
