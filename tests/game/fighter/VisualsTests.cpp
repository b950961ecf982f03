// The rig's pictures, outlines, connectors and eyes on built fighters, drawn offscreen.
#include <gtest/gtest.h>

#include <cmath>

#include "FighterWorld.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Bitmap.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/LoadedLevelManager.h"
#include "game/fighter/Eyes.h"
#include "game/fighter/SpriteSwaper.h"

using namespace engine;
using fighter_world::FighterWorld;

namespace {
constexpr int kWidth = 480, kHeight = 320;
// These are child object names under the fighter. They carry a side, while the bone specs are
// looked up without one, as "Arm", "Leg" or "Shin".
constexpr const char* kLimbs[] = {"Root",         "Torso",     "Head",     "Right Arm",  "Left Arm", "Right Forearm",
                                  "Left Forearm", "Right Leg", "Left Leg", "Right Shin", "Left Shin"};

/// A fighter arena that draws: sorting layers loaded and a render system in place before any
/// picture is made, so every renderer joins the draw list.
struct DrawnArena : FighterWorld {
    DrawnArena() {
        // A function-local static runs its initialiser once per process, so the sorting layers are
        // loaded by the first arena and later arenas reuse them.
        static const bool layers = [] {
            SortingLayers::Load(Assets::LoadJson("project/sorting_layers.json"), "project/sorting_layers.json");
            return true;
        }();
        (void)layers;
        // The pointer is borrowed from the system added to this arena's world, so it must not be
        // used after the arena is gone.
        render = &world->AddSystem<RenderSystem>(*world);
        render->UseOffscreen(kWidth, kHeight);
    }
    /// A team-one fighter whose rig specs `edit` changes before the build.
    template <class Edit>
    HumanidController* SpawnEdited(float x, Edit&& edit) {
        const Template* tmpl = Assets::Load<Template>(fighter_world::kTemplate).get();
        // The fighter starts with no rotation at hip height. The edit has to come between
        // Instantiate and Build: specs changed later would miss the build that turns them into
        // pictures and connectors.
        Object* o = world->Instantiate(*tmpl, nullptr, {x, fighter_world::kHipHeight, 0}, Quat(1, 0, 0, 0));
        edit(*o->GetComponent<GeneratorHumanid>());
        o->GetComponent<GeneratorHumanid>()->Build(true, false);
        return o->GetComponent<HumanidController>();
    }
    RenderSystem* render = nullptr;
};

// Gives null both when the child is missing and when it exists without a SpriteRenderer. The
// spec-flag test relies on the second case, where a limb's "Sprite" child draws with a
// LineRenderer instead.
SpriteRenderer* Picture(Object& fighter, const std::string& limb, const char* part) {
    Object* o = fighter.FindChild(limb + "/" + part);
    return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

// Returns a reference into the generator's own list, so an edit changes the fighter's specs
// directly. The name must be one the generator has, since the index is used unchecked. One spec
// serves both sides: changing "Arm" shows up on "Right Arm".
BoneSpecs& Spec(GeneratorHumanid& g, const char* name) {
    return g.boneSpecs[static_cast<size_t>(GeneratorHumanid::GetBoneSpecsIndex(g, name))];
}
}  // namespace

TEST(Visuals, EveryLimbIsCoveredByItsPictureWithABiggerDarkerOutlineBehind) {
    DrawnArena arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    Object& o = fighter->object();
    const GeneratorHumanid& g = *o.GetComponent<GeneratorHumanid>();
    // The expected colour comes from the same function the rig offers, so this test checks that
    // outlines receive that colour, not how the blend is computed.
    Color outline = GeneratorHumanid::OutlineColor(g.color, g.outlineBlackBlendAmount);
    for (const char* name : kLimbs) {
        SCOPED_TRACE(name);
        SpriteRenderer* sprite = Picture(o, name, "Sprite");
        SpriteRenderer* back = Picture(o, name, "Outline");
        // Must be fatal, since both pointers are dereferenced below.
        ASSERT_TRUE(sprite && back);
        EXPECT_EQ(sprite->sortingOrder, 3);
        EXPECT_EQ(sprite->sortingLayer.name, "Default");
        EXPECT_EQ(sprite->color, g.color);
        EXPECT_EQ(back->sortingLayer.name, "Outline");
        EXPECT_EQ(back->sortingOrder, 1);
        EXPECT_EQ(back->color, outline);
        // The picture spans the limb's collider; the outline reaches outlineAmount beyond it.
        Vec2 min, max, omin, omax;
        ASSERT_TRUE(sprite->WorldBounds(min, max));
        ASSERT_TRUE(back->WorldBounds(omin, omax));
        // The collider's bounds are compared with the pictures' world bounds, so all three sizes
        // are in world units and include the object's scale.
        Bounds limb = o.FindChild(name)->GetComponent<Collider>()->bounds();
        EXPECT_NEAR(max.x - min.x, limb.size().x, 1e-3f);
        EXPECT_NEAR(max.y - min.y, limb.size().y, 1e-3f);
        // The outline is wider by outlineAmount in total, not on each side. Around a centred
        // picture, half of it shows at either edge; the screenshot test uses this to pick its
        // outline pixel.
        EXPECT_NEAR((omax.x - omin.x) - (max.x - min.x), g.outlineAmount, 1e-3f);
        EXPECT_NEAR((omax.y - omin.y) - (max.y - min.y), g.outlineAmount, 1e-3f);
    }
}

TEST(Visuals, AFighterBuiltFacingLeftFlipsItsSwappedPicturesButNotTheirOutlines) {
    DrawnArena arena;
    // Both fighters stand in the same arena, team one at -1 and team two at 1. Only team two is
    // expected to have a flipped head.
    for (int team : {1, 2}) {
        Object& o = arena.Spawn(team, team == 1 ? -1.f : 1.f)->object();
        EXPECT_EQ(Picture(o, "Head", "Sprite")->flipX, team == 2);
        EXPECT_FALSE(Picture(o, "Head", "Outline")->flipX);
        // The torso stays unflipped for both teams; the flip is expected on the head picture,
        // which carries a SpriteSwaper.
        EXPECT_FALSE(Picture(o, "Torso", "Sprite")->flipX);
        ASSERT_NE(o.FindChild("Head/Sprite")->GetComponent<SpriteSwaper>(), nullptr);
        EXPECT_EQ(o.FindChild("Head/Sprite")->GetComponent<SpriteSwaper>()->SpriteSheetName, "Head0");
        EXPECT_NE(o.FindChild("Head/Eyes"), nullptr);
    }
}

TEST(Visuals, HighlightsLinePicturesAndConnectorsFollowTheirSpecFlags) {
    DrawnArena arena;
    Object& o = arena.SpawnEdited(0, [](GeneratorHumanid& g) {
        Spec(g, "Torso").hasLimbHighlightSprite = true;
        Spec(g, "Arm").useShapes = true;
        Spec(g, "Leg").hasLineConnector = true;
        // The leg sets both connector flags and the shin only the first. The checks below expect
        // the half connector to come without an outline line, and the full one with it.
        Spec(g, "Leg").halfLineConnector = true;
        Spec(g, "Shin").hasLineConnector = true;
        // The torso hangs on a round hip: its connector has no box to reach.
        Spec(g, "Root").physShape = PhysShape::circle;
        Spec(g, "Torso").hasLineConnector = true;
    })->object();
    const GeneratorHumanid& g = *o.GetComponent<GeneratorHumanid>();
    SpriteRenderer* highlight = Picture(o, "Torso", "Highlight");
    ASSERT_NE(highlight, nullptr);
    // The highlight starts as white with zero alpha, so it is present but invisible, and its order
    // of 4 puts it one above the limb picture's 3.
    EXPECT_EQ(highlight->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(highlight->sortingOrder, 4);
    EXPECT_FLOAT_EQ(highlight->brightness, 2);
    EXPECT_EQ(Picture(o, "Head", "Highlight"), nullptr);

    auto* line = o.FindChild("Right Arm/Sprite")->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    // With useShapes the "Sprite" child exists but draws a line, so the sprite lookup finds
    // nothing on it.
    EXPECT_EQ(Picture(o, "Right Arm", "Sprite"), nullptr);
    const BoneSpecs& arm = *GeneratorHumanid::GetBoneSpecs(g, "Arm");
    EXPECT_FLOAT_EQ(line->positions[1].y, arm.length / 2);
    EXPECT_FLOAT_EQ(line->startWidth, g.defaultBoneWidth);
    auto* lineOutline = o.FindChild("Right Arm/Outline")->GetComponent<LineRenderer>();
    EXPECT_EQ(lineOutline->sortingLayer.name, "Outline");
    // The outline line is thicker by the whole outlineAmount, the same rule as for sprite
    // outlines: half of it shows along each side.
    EXPECT_FLOAT_EQ(lineOutline->startWidth, g.defaultBoneWidth + g.outlineAmount);

    EXPECT_NE(o.FindChild("Left Leg/Line Connector"), nullptr);
    EXPECT_EQ(o.FindChild("Left Leg/Line Connector Outline"), nullptr);
    ASSERT_NE(o.FindChild("Left Shin/Line Connector Outline"), nullptr);
    auto* connector = o.FindChild("Left Shin/Line Connector")->GetComponent<LineRenderer>();
    EXPECT_EQ(connector->startColor, g.color);
    EXPECT_EQ(connector->sortingOrder, 3);
    // The connector's end points are checked only after frames have run, because they follow the
    // limbs' current positions.
    arena.Frames(2);
    // The shin's line ends at the far end of its thigh.
    Object& thigh = *o.FindChild("Left Leg");
    // A limb's length runs along its local right axis and its position is its middle, so half the
    // length along that axis reaches the knee.
    Vec3 knee = thigh.transform().position() + thigh.transform().right() * (GeneratorHumanid::GetBoneSpecs(g, "Leg")->length / 2);
    EXPECT_NEAR(glm::distance(connector->positions[1], knee), 0, 1e-4f);
    auto* unreachable = o.FindChild("Torso/Line Connector")->GetComponent<LineRenderer>();
    // With nothing to reach, both ends stay at the origin, giving a line of zero length instead of
    // one drawn to a wrong place.
    EXPECT_EQ(unreachable->positions[0], Vec3(0));
    EXPECT_EQ(unreachable->positions[1], Vec3(0));
}

// --- Eyes ---------------------------------------------------------------------------------------

namespace {
// Needs a built fighter whose head has eyes; the lookups are dereferenced without a check.
Eyes& EyesOf(HumanidController& fighter) { return *fighter.object().FindChild("Head/Eyes")->GetComponent<Eyes>(); }
Animator& EyeAnimator(Eyes& eyes, const char* eye) {
    return *eyes.object().FindChild(std::string(eye) + "/EyeBall")->GetComponent<Animator>();
}
// Measured between world positions, so the sign of x tells which way the pupil points in the
// arena, whatever the rotation of the head.
Vec3 PupilOffset(Eyes& eyes, const char* eye) {
    Object& o = eyes.object();
    return o.FindChild(std::string(eye) + "/Pupil")->transform().position() -
           o.FindChild(std::string(eye) + "/EyeBall")->transform().position();
}
}  // namespace

TEST(Eyes, BothEyesBlinkOnTheirRandomTimerTheRightOneAfterTheLeft) {
    DrawnArena arena;
    Eyes& eyes = EyesOf(*arena.Spawn(1, 0));
    int leftFirst = -1, rightFirst = -1;
    // Allows the longest blink wait plus one second of slack, at 60 frames per second. The loop
    // ends early once the right eye has been seen blinking.
    int frames = static_cast<int>((eyes.blinkMaxTime + 1) * 60);
    for (int f = 0; f < frames && rightFirst < 0; ++f) {
        arena.Frames(1);
        if (leftFirst < 0 && EyeAnimator(eyes, "LeftEye").GetCurrentStateName() == "Blink") leftFirst = f;
        if (rightFirst < 0 && EyeAnimator(eyes, "RightEye").GetCurrentStateName() == "Blink") rightFirst = f;
    }
    ASSERT_GE(leftFirst, 0);
    // Equal frames are accepted, because the second eye's delay may be too short to span a frame.
    ASSERT_GE(rightFirst, leftFirst);
    // Frames are counted from 0, hence the one frame of slack: a wait of 2 s would end on the
    // 120th frame, which has index 119.
    EXPECT_GE(leftFirst, static_cast<int>(eyes.blinkMinTime * 60) - 1);
    // Two extra frames absorb the rounding of the delay to whole frames at both ends.
    EXPECT_LE(rightFirst - leftFirst, static_cast<int>(eyes.secondBlinkDelayMaxTime * 60) + 2);
}

TEST(Eyes, PupilsTurnToTheTargetWithinTheirLimitAndTheLeftLooksAwayAfterAPunch) {
    DrawnArena arena;
    HumanidController* a = arena.Spawn(1, -1);
    HumanidController* b = arena.Spawn(2, 1);
    Eyes& eyes = EyesOf(*a);
    Object& target = *b->object().FindChild("Head");
    eyes.lookTarget = &target;
    // Kept by value before the punch, so it can be compared after the eyes have changed state and
    // been set up again. The right pupil's picture serves as the reference for both eyes.
    const auto pupilBefore = eyes.object().FindChild("RightEye/Pupil")->GetComponent<SpriteRenderer>()->sprite;
    arena.Frames(2);
    for (const char* eye : {"LeftEye", "RightEye"}) {
        Vec3 offset = PupilOffset(eyes, eye);
        Vec3 toTarget = target.transform().position() - eyes.object().FindChild(std::string(eye) + "/EyeBall")->transform().position();
        // The target lies well beyond the pupil's reach, so the pupil is expected exactly on the
        // limit circle and not somewhere inside it.
        EXPECT_NEAR(glm::length(offset), eyes.normalPupilBoundry, 1e-4f) << eye;
        // The dot product of two unit vectors is the cosine of the angle between them; above 0.99
        // means within about 8 degrees. Dropping z keeps drawing depth out of the comparison.
        EXPECT_GT(glm::dot(glm::normalize(Vec2(offset)), glm::normalize(Vec2(toTarget))), 0.99f) << eye;
    }
    eyes.EyesPunched(&target.transform());
    arena.Frames(1);
    // The enemy stands on the positive x side, so a negative offset means looking away from it.
    // The right pupil stays turned towards it.
    EXPECT_LT(PupilOffset(eyes, "LeftEye").x, 0);
    EXPECT_GT(PupilOffset(eyes, "RightEye").x, 0);
    EXPECT_EQ(EyeAnimator(eyes, "RightEye").GetCurrentStateName(), "Eye Punched");
    // The knocked state follows the punched one after a delay; the extra 0.1 s keeps the check
    // clear of the frame on which it changes.
    arena.Seconds(eyes.punchedToKnockedTime + 0.1f);
    EXPECT_EQ(EyeAnimator(eyes, "LeftEye").GetCurrentStateName(), "Eye Knocked");
    eyes.Setup();  // the next round's set-up
    EXPECT_EQ(EyeAnimator(eyes, "LeftEye").GetCurrentStateName(), "Eye Blink Open");
    EXPECT_FALSE(eyes.lookAway);
    for (const char* eye : {"LeftEye", "RightEye"}) {
        auto* pupil = eyes.object().FindChild(std::string(eye) + "/Pupil")->GetComponent<SpriteRenderer>();
        EXPECT_NE(pupil->sprite.Get(), nullptr) << eye << " keeps its pupil";
        EXPECT_EQ(pupil->sprite, pupilBefore) << eye;
    }
}

TEST(Eyes, TheyFindTheClosestEnemysHeadAndCrossedEyesAloneStareAtTheRightWall) {
    DrawnArena arena;
    auto* registry = arena.world->CreateObject("LevelsManager")->AddComponent<LoadedLevelManager>();
    Object* wall = arena.world->CreateObject("Right Wall");
    wall->transform().SetPosition({4, 1, 0});
    registry->rightWall = wall->AddComponent<BoxCollider>();
    HumanidController* alone = arena.Spawn(1, -1);
    // The eye type is set after the spawn but before the first frame, so the eyes already have it
    // when they start running.
    alone->eyeType = Eyes::EyeType::crossed;
    registry->teamOneControllers = {alone};
    arena.Frames(1);
    // With no enemy registered, crossed eyes fall back to the registry's right wall.
    EXPECT_EQ(EyesOf(*alone).lookTarget.Get(), wall);

    HumanidController* enemy = arena.Spawn(2, 1);
    registry->teamTwoControllers = {enemy};
    alone->hasEnemies = true;
    // The look target is refreshed on a timer, so a new enemy is noticed only after that interval
    // has passed. The wait is slightly longer than one interval.
    arena.Seconds(EyesOf(*alone).updateLookTargetTime + 0.1f);
    EXPECT_EQ(EyesOf(*alone).lookTarget.Get(), enemy->object().FindChild("Head"));
}

TEST(Eyes, DamageRaisesOneEyeAtATimeToOneAndSwapsItsSheet) {
    DrawnArena arena;
    Eyes& eyes = EyesOf(*arena.Spawn(1, 0));
    arena.Frames(1);
    // Flattens the swapers of both eyes into one list and reads them afresh on each call. The
    // expected lists have two names, one per eye.
    auto sheets = [&] {
        std::vector<std::string> names;
        for (const auto& side : eyes.SpriteSwapers())
            for (const auto& s : side) names.push_back(s->SpriteSheetName);
        return names;
    };
    EXPECT_EQ(sheets(), (std::vector<std::string>{"Damage0", "Damage0"}));
    const Sprite* before = eyes.eyeBallSprites[0]->sprite.Get();
    eyes.IncreaseDamageLevel();
    auto once = sheets();
    // Counts the name instead of checking a position, since either eye may be the one damaged
    // first.
    EXPECT_EQ(std::count(once.begin(), once.end(), "Damage1"), 1);
    eyes.IncreaseDamageLevel();
    EXPECT_EQ(sheets(), (std::vector<std::string>{"Damage1", "Damage1"}));
    eyes.IncreaseDamageLevel();
    // A third hit changes nothing, because both eyes are already at level one, the highest reached
    // here.
    EXPECT_EQ(sheets(), (std::vector<std::string>{"Damage1", "Damage1"}));
    EXPECT_FLOAT_EQ(eyes.GetPupilBoundry(0), eyes.punchedPupilBoundry);
    // The sheet name changes at once, but the picture is checked after a frame so that the swaper
    // has had time to apply it.
    arena.Frames(1);
    const Sprite* after = eyes.eyeBallSprites[0]->sprite.Get();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    // The new picture is a different sprite with the same name: the sheet is swapped while the
    // pose within it is kept.
    EXPECT_EQ(after->name, before->name);
}

TEST(Eyes, ImpaledEyesStareAheadAndIgnoreBlinks) {
    DrawnArena arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    Eyes& eyes = EyesOf(*fighter);
    arena.Frames(1);
    eyes.EyesImpaled();
    // Asked for after the impaling on purpose: the eyes must stay in "Eye Open" instead of
    // starting to blink.
    eyes.ForceBothBlink();
    arena.Frames(1);
    EXPECT_EQ(EyeAnimator(eyes, "LeftEye").GetCurrentStateName(), "Eye Open");
    EXPECT_TRUE(eyes.impaledPupilInUse);
    Vec3 offset = PupilOffset(eyes, "RightEye");
    // The forward shift is still held by the normal pupil limit, so the smaller of the two values
    // wins.
    EXPECT_NEAR(offset.x, std::min(eyes.impaledPupilShiftAmount, eyes.normalPupilBoundry), 1e-4f);
    EXPECT_NEAR(offset.y, 0, 1e-4f);
}

TEST(Eyes, EyeTypesPlaceAndMirrorTheEyesBySide) {
    struct Case {
        Eyes::EyeType type;
        int team;
        bool flipped;
        float rightY, leftY;  // NaN: as authored
    };
    // NaN is unequal even to itself, so the loop has to test for it with isnan before comparing
    // heights.
    const float keep = std::nanf("");
    const Case cases[] = {
        {Eyes::EyeType::kids, 2, false, 0.25f, -0.07f},
        {Eyes::EyeType::kids, 1, false, -0.25f, 0.07f},
        {Eyes::EyeType::angry, 1, false, keep, keep},
        {Eyes::EyeType::angry, 2, true, keep, keep},
        {Eyes::EyeType::sad, 1, true, keep, keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumToString(c.type)) + " team " + std::to_string(c.team));
        // Each case gets a fresh arena, so the eye type is in place before that fighter's first
        // frame and nothing carries over from the case before.
        DrawnArena arena;
        HumanidController* fighter = arena.Spawn(c.team, 0);
        fighter->eyeType = c.type;
        arena.Frames(1);
        Object& eyes = EyesOf(*fighter).object();
        // One part is sampled from each eye, which shows that the flip reaches both sides and both
        // the ball and its back.
        EXPECT_EQ(eyes.FindChild("RightEye/EyeBall")->GetComponent<SpriteRenderer>()->flipX, c.flipped);
        EXPECT_EQ(eyes.FindChild("LeftEye/EyeBack")->GetComponent<SpriteRenderer>()->flipX, c.flipped);
        if (!std::isnan(c.rightY)) {
            EXPECT_FLOAT_EQ(eyes.FindChild("RightEye")->transform().localPosition().y, c.rightY);
            EXPECT_FLOAT_EQ(eyes.FindChild("LeftEye")->transform().localPosition().y, c.leftY);
        }
    }
}

TEST(Eyes, MasksFollowTheEyeballPictureAndLoveEyesUseTheirMaskPictures) {
    for (Eyes::EyeType type : {Eyes::EyeType::normal, Eyes::EyeType::love}) {
        SCOPED_TRACE(EnumToString(type));
        DrawnArena arena;
        HumanidController* fighter = arena.Spawn(1, 0);
        fighter->eyeType = type;
        Eyes& eyes = EyesOf(*fighter);
        // Leaves several frames for the sheet swap to reach the eyeball and for the mask to follow
        // it.
        arena.Frames(3);
        const Sprite* ball = eyes.eyeBallSprites[1]->sprite.Get();
        const Sprite* mask = eyes.masks[1]->sprite.Get();
        ASSERT_TRUE(ball && mask);
        EXPECT_EQ(mask->name, type == Eyes::EyeType::love ? ball->name + "_mask" : ball->name);
        EXPECT_EQ(eyes.SpriteSwapers()[1].front()->SpriteSheetName, type == Eyes::EyeType::love ? "LoveEyeDamage0" : "Damage0");
    }
}

// --- Drawn ---------------------------------------------------------------------------------------

namespace {
struct Rgb {
    int r, g, b;
};
Rgb PixelOf(const Bitmap& bitmap, const Camera& camera, Vec3 world) {
    Vec2 p = camera.WorldToScreenPoint(world);
    // Screen points count y from the bottom and bitmap rows from the top. In a bitmap 320 high,
    // screen y 100 is row 320 - 1 - 100 = 219.
    uint32_t v = bitmap.PixelAt(static_cast<int>(p.x), bitmap.height() - 1 - static_cast<int>(p.y));
    // Red sits in the lowest byte, then green, then blue; alpha is ignored. The value 0xFF204080
    // gives red 128, green 64 and blue 32.
    return {static_cast<int>(v & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>((v >> 16) & 0xff)};
}
// Allows 14 steps out of 255, about 5 percent, for filtering and rounding. A wanted 0.12 is 30.6,
// so 17 to 44 pass.
void ExpectColour(Rgb got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r * 255, 14) << what;
    EXPECT_NEAR(got.g, want.g * 255, 14) << what;
    EXPECT_NEAR(got.b, want.b * 255, 14) << what;
}
}  // namespace

TEST(Visuals, AScreenshotOfTwoFightersFacingEachOtherShowsBodiesOutlinesAndEyes) {
    DrawnArena arena;
    Object* cameraObject = arena.world->FindWithTag("MainCamera");
    cameraObject->transform().SetPosition({0, 1.5f, -10});
    auto* camera = cameraObject->GetComponent<Camera>();
    // The view is 2.2 units high over 320 rows, about 145 pixels per unit, enough for a pupil or
    // an outline to cover sampled pixels.
    camera->orthographicSize = 1.1f;
    HumanidController* left = arena.Spawn(1, -0.7f);
    HumanidController* right = arena.Spawn(2, 0.7f);
    // There is no level registry in this arena, so each fighter is given its target by hand.
    EyesOf(*left).lookTarget = right->object().FindChild("Head");
    EyesOf(*right).lookTarget = left->object().FindChild("Head");
    arena.Frames(3);
    ASSERT_TRUE(arena.render->DrawFrame());
    std::shared_ptr<Bitmap> shot = arena.render->ReadPixels();
    ASSERT_NE(shot, nullptr);
    // A picture is written only when the environment variable is set; the checks work on the
    // bitmap in memory either way.
    if (const char* dir = std::getenv("FIGHTER_SCREENSHOT_DIR")) arena.render->SaveScreenshot(std::string(dir) + "/two-fighters.png");
    for (HumanidController* fighter : {left, right}) {
        SCOPED_TRACE(fighter->team);
        Object& o = fighter->object();
        const GeneratorHumanid& g = *o.GetComponent<GeneratorHumanid>();
        Vec3 torso = o.FindChild("Torso")->transform().position();
        ExpectColour(PixelOf(*shot, *camera, torso), g.color, "torso");
        Vec3 head = o.FindChild("Head")->transform().position();
        float radius = GeneratorHumanid::GetBoneSpecs(g, "Head")->length / 2;
        // Half of outlineAmount shows beyond the head's edge, so a quarter beyond the radius falls
        // in the middle of that ring.
        ExpectColour(PixelOf(*shot, *camera, head + Vec3(0, radius + g.outlineAmount / 4, 0)),
                     GeneratorHumanid::OutlineColor(g.color, g.outlineBlackBlendAmount), "outline over the head");
        // The front eye sits on the facing side of the head, its pupil dark and turned to the other fighter.
        Eyes& eyes = EyesOf(*fighter);
        Vec3 ball = eyes.object().FindChild("RightEye/EyeBall")->transform().position();
        // Multiplying an x distance by this sign makes forward positive for both fighters, so one
        // set of checks serves both.
        float facing = fighter->team == 1 ? 1.f : -1.f;
        EXPECT_GT((ball.x - head.x) * facing, 0.05f);
        Vec3 pupil = eyes.object().FindChild("RightEye/Pupil")->transform().position();
        EXPECT_GT((pupil.x - ball.x) * facing, 0);
        ExpectColour(PixelOf(*shot, *camera, pupil), {0.12f, 0.12f, 0.12f, 1}, "pupil");
        // Samples on the far side of the ball's centre from the pupil, at 1.6 times its offset. A
        // pupil 0.02 to the right gives a point 0.032 to the left.
        ExpectColour(PixelOf(*shot, *camera, ball - (pupil - ball) * 1.6f), Color::White(), "white of the eye");
    }
    // The view's top is at 1.5 + 1.1 = 2.6, so this point is inside the picture, above and between
    // the two fighters.
    ExpectColour(PixelOf(*shot, *camera, {0, 2.4f, 0}), camera->backgroundColor, "background between them");
}
