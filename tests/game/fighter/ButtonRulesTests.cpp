/*
 * Plays scripted button holds into a spawned fighter and checks the base animation state it shows
 * after every frame. A table of sequences feeds one parameterised test, and its entries set their
 * own frame time and time scale, so a window counted in real time can be told from one counted in
 * game time. The fixture activates the fighter and sets both windows before a test touches the
 * input. From there the path is one way: buttons go into PlayerInput, the world steps, and the
 * result is read from the controller and from the animator's integers.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "FighterWorld.h"
#include "engine/anim/Animator.h"
#include "game/control/PlayerInput.h"

using namespace engine;
using fighter_world::FighterWorld;
using S = HumanidController::AnimStatesBase;

namespace {
constexpr float kDoubleTap = 0.25f;  // seconds of real time
constexpr float kBoth = 0.1f;        // seconds of game time
constexpr float kFrame = 1.f / 60.f;

/// `repeat` frames with these buttons held ("", "O", "D" or "OD"), each expected to end in `state`.
struct Frames {
    const char* held;
    int repeat;
    S state;
};
struct ButtonSequence {
    const char* name;
    float frameTime;  // unscaled seconds per frame
    float timeScale;
    std::vector<Frames> frames;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ButtonSequence. Without it a failing parameter would be printed as raw bytes instead of the
// sequence's name.
void PrintTo(const ButtonSequence& sequence, std::ostream* out) { *out << sequence.name; }

// With a 1/60 s frame the double-tap window is 15 frames and the both-buttons window 6 frames
// of game time (24 frames at a quarter of the speed).
const ButtonSequence kSequences[] = {
    {"tap", kFrame, 1, {{"O", 3, S::OffenseDown}, {"", 1, S::OffenseUp}, {"", 2, S::Idle}}},
    {"offense double tap", kFrame, 1,
     {{"O", 2, S::OffenseDown}, {"", 1, S::OffenseUp}, {"", 1, S::Idle}, {"O", 3, S::OffenseDoubleDown},
      {"", 1, S::OffenseDoubleUp}, {"", 1, S::Idle}}},
    {"offense double up needs defense up", kFrame, 1,
     {{"D", 10, S::DefenceDown}, {"OD", 1, S::OffenseDown}, {"D", 8, S::DefenceDown}, {"OD", 1, S::OffenseDoubleDown},
      {"D", 1, S::DefenceDown}, {"", 1, S::Idle}}},
    {"second tap after the window", kFrame, 1,
     {{"O", 1, S::OffenseDown}, {"", 1, S::OffenseUp}, {"", 19, S::Idle}, {"O", 2, S::OffenseDown}}},
    {"long frames run the window out", 0.09f, 1,
     {{"O", 1, S::OffenseDown}, {"", 1, S::OffenseUp}, {"", 1, S::Idle}, {"O", 1, S::OffenseDown}}},
    {"defense double tap", kFrame, 1,
     {{"D", 2, S::DefenceDown}, {"", 2, S::Idle}, {"D", 2, S::DefenseDoubleDown}, {"", 1, S::DefenseDoubleUp},
      {"", 1, S::Idle}}},
    {"defense cancels the offense double tap", kFrame, 1,
     {{"O", 1, S::OffenseDown}, {"", 1, S::OffenseUp}, {"D", 1, S::DefenceDown}, {"", 1, S::Idle}, {"O", 1, S::OffenseDown}}},
    {"offense cancels the defense double tap", kFrame, 1,
     {{"D", 1, S::DefenceDown}, {"", 1, S::Idle}, {"O", 1, S::OffenseDown}, {"", 1, S::OffenseUp}, {"D", 1, S::DefenceDown}}},
    {"offense held, defense pressed long after", kFrame, 1,
     {{"O", 10, S::OffenseDown}, {"OD", 2, S::DefenceDown}, {"O", 2, S::OffenseDown}}},
    {"both in one frame, offense released", kFrame, 1, {{"OD", 3, S::BothDown}, {"D", 2, S::DefenceDown}}},
    {"both within the window", kFrame, 1, {{"D", 3, S::DefenceDown}, {"OD", 2, S::BothDown}}},
    {"both outside the window: the last press wins", kFrame, 1, {{"D", 12, S::DefenceDown}, {"OD", 2, S::OffenseDown}}},
    {"both on a defense double tap, offense released", kFrame, 1,
     {{"D", 1, S::DefenceDown}, {"", 1, S::Idle}, {"OD", 2, S::BothDown}, {"D", 2, S::DefenseDoubleDown},
      {"", 1, S::DefenseDoubleUp}, {"", 1, S::Idle}}},
    {"slow motion stretches the both window", kFrame, 0.25f, {{"D", 12, S::DefenceDown}, {"OD", 2, S::BothDown}}},
    {"slow motion leaves the double tap on real time", kFrame, 0.25f,
     {{"O", 1, S::OffenseDown}, {"", 1, S::OffenseUp}, {"", 19, S::Idle}, {"O", 1, S::OffenseDown}}},
    {"frozen time never closes the both window", kFrame, 0, {{"D", 60, S::DefenceDown}, {"OD", 1, S::BothDown}}},
    {"frozen time still times the double tap", kFrame, 0,
     {{"O", 1, S::OffenseDown}, {"", 1, S::OffenseUp}, {"O", 1, S::OffenseDoubleDown}, {"", 1, S::OffenseDoubleUp},
      {"", 1, S::Idle}, {"O", 1, S::OffenseDown}, {"", 1, S::OffenseUp}, {"", 20, S::Idle}, {"O", 1, S::OffenseDown}}},
};

/// An active human fighter with the test's button windows.
class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        arena.Frames(1);
        fighter->Activate(false);
        // Both windows are replaced after the spawn, so the frame counts in the table rest on the
        // constants above and not on the template's tuning.
        fighter->doubleDownBuffer = kDoubleTap;
        fighter->bothDownBuffer = kBoth;
        input = fighter->GetComponent<PlayerInput>();
    }
    FighterWorld arena;
    // Members are initialised in the order they are declared, so this must stay below `arena`,
    // which it spawns from.
    HumanidController* fighter = arena.Spawn(1, 0);
    PlayerInput* input = nullptr;
};
class ButtonRules : public Buttons, public ::testing::WithParamInterface<ButtonSequence> {};

// GoogleTest accepts only letters, digits and underscores in a parameter name and needs the names
// to be unique. "offense double tap" becomes "offense_double_tap"; two sequences that differ only
// in punctuation would clash. The cast is there because isalnum is undefined for negative char
// values.
std::string Name(const ::testing::TestParamInfo<ButtonSequence>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}
}  // namespace

TEST_P(ButtonRules, EachFrameEndsInTheExpectedState) {
    const ButtonSequence& sequence = GetParam();
    // Set after SetUp has run its own frame, so the sequence's scale holds from the sequence's
    // frame 0 onward.
    arena.world->time().timeScale = sequence.timeScale;
    Animator* animator = fighter->Animator();
    // Holds the expected state of the frame before, not the one read back. It starts at Idle
    // because a sequence begins with no button pressed yet.
    S before = S::Idle;
    int frame = 0;
    for (const Frames& frames : sequence.frames) {
        const std::string held = frames.held;
        // `frame` runs on across the entries while `i` starts again, so the trace gives the
        // position in the whole sequence: in "tap" the release is frame 3, after frames 0 to 2 of
        // holding.
        for (int i = 0; i < frames.repeat; ++i, ++frame) {
            input->SetOffenseDown(held.find('O') != std::string::npos);
            input->SetDefenseDown(held.find('D') != std::string::npos);
            // Steps the world directly because arena.Frames has a fixed 1/60 s step, while "long
            // frames run the window out" needs 0.09 s: its two presses are three frames, 0.27 s,
            // apart, past the 0.25 s window.
            arena.world->Frame(sequence.frameTime);
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_EQ(EnumToString(fighter->currentAnimBase), EnumToString(frames.state));
            EXPECT_EQ(animator->GetInteger("CurrentAnimBase"), static_cast<int>(frames.state));
            // The previous state is compared only on a change, so a held state does not have to
            // name itself as its own predecessor.
            if (frames.state != before) {
                EXPECT_EQ(animator->GetInteger("PreviousAnimBase"), static_cast<int>(before));
            }
            before = frames.state;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, ButtonRules, ::testing::ValuesIn(kSequences), Name);

// The input has to remember a press until a frame has used it. If the frame merely sampled the
// button it would find it already up, and a quick tap would be lost; instead the press shows for
// one frame and the release follows in the next.
TEST_F(Buttons, APressAndReleaseBetweenTwoFramesStillPunches) {
    input->SetOffenseDown(true);
    input->SetOffenseDown(false);
    arena.Frames(1);
    EXPECT_EQ(EnumToString(fighter->currentAnimBase), EnumToString(S::OffenseDown));
    arena.Frames(1);
    EXPECT_EQ(EnumToString(fighter->currentAnimBase), EnumToString(S::OffenseUp));
}
