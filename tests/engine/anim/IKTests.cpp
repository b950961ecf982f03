#include "AnimFixture.h"
#include "engine/anim/IKLimb2D.h"

using namespace engine;
using namespace animtest;

namespace {
Vec2 Planar(const Vec3& v) { return {v.x, v.y}; }
float Cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }
}  // namespace

// The fixture's animator keeps posing the upper bone, so a solved chain also shows that IK
// runs after the clips each frame.
class IKTest : public AnimTest {
protected:
    IKLimb2D* AddGoal(const Vec3& localPosition, bool flip) {
        Object* goal = world.CreateObject("Lower IK", fighter->FindChild("Bones"));
        goal->transform().SetLocalPosition(localPosition);
        auto* limb = goal->AddComponent<IKLimb2D>();
        limb->target.Set(lower);
        limb->flip = flip;
        return limb;
    }
};

TEST_F(IKTest, ReachesAReachableGoalBendingToTheChosenSide) {
    struct Case {
        bool flip, mirrored;
        float side;  // sign of the joint's offset from the root-goal line, counter-clockwise positive
    };
    for (Case c : {Case{false, false, 1}, Case{true, false, -1}, Case{false, true, -1}, Case{true, true, 1}}) {
        SCOPED_TRACE(testing::Message() << "flip " << c.flip << " mirrored " << c.mirrored);
        fighter->transform().SetLocalScale({c.mirrored ? -1.f : 1.f, 1, 1});
        IKLimb2D* limb = AddGoal({1.2f, 0.8f, 0}, c.flip);
        world.Frame(0.1f);
        Vec2 root = Planar(upper->transform().position());
        Vec2 joint = Planar(lower->transform().position());
        Vec2 goal = Planar(limb->transform().position());
        Vec2 end = Planar(lower->GetComponent<Bone2D>()->EndPosition());
        EXPECT_NEAR(glm::distance(end, goal), 0, 1e-4);
        EXPECT_NEAR(glm::distance(joint, root), 1, 1e-4);  // bones keep their lengths
        EXPECT_EQ(std::copysign(1.f, Cross(goal - root, joint - root)), c.side);
        world.DestroyImmediate(&limb->object());
    }
}

TEST_F(IKTest, OutOfReachTheChainPointsStraightAtTheGoal) {
    IKLimb2D* limb = AddGoal({0, 3, 0}, false);
    world.Frame(0.1f);
    Vec2 root = Planar(upper->transform().position());
    Vec2 toward = glm::normalize(Planar(limb->transform().position()) - root);
    EXPECT_NEAR(glm::distance(Planar(lower->transform().position()), root + toward), 0, 1e-4);
    EXPECT_NEAR(glm::distance(Planar(lower->GetComponent<Bone2D>()->EndPosition()), root + 2.f * toward), 0, 1e-4);

    animator->SetEnabled(false);
    limb->target.Set(upper);  // a target whose parent is no bone: nothing to solve, nothing moves
    lower->transform().SetLocalRotation(QuatFromZDegrees(30));
    world.Frame(0.1f);
    EXPECT_NEAR(Angle(lower), 30, 1e-3);
}
