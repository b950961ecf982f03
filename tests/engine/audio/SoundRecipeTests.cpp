/*
 * Turns small JSON recipes into samples and measures slices of them for pitch, level and length.
 * Recipe parses the text, Synthesize renders it either as a one-shot or as a loop, and Slice cuts
 * out the stretch to measure. The last test reads whole sound groups instead and checks that each
 * fault is reported at the right field.
 */
#include <gtest/gtest.h>

#include "AudioProbe.h"
#include "engine/audio/SoundLibrary.h"

using namespace engine;
using audiotest::Frequency;
using audiotest::Peak;

namespace {

constexpr float kRate = audio_config::kSampleRate;

SoundRecipe Recipe(const char* json) { return ReadRecord<SoundRecipe>(Json::parse(json), "test.json"); }

// Copies the samples from the first time up to, but not including, the second. There is no bounds
// check, so both times must lie within the sound.
std::vector<float> Slice(const Samples& s, float fromSeconds, float toSeconds) {
    return {s.begin() + static_cast<long>(fromSeconds * kRate), s.begin() + static_cast<long>(toSeconds * kRate)};
}

}  // namespace

TEST(SoundRecipe, NotesPlayAtTheirPitchAndRestsAreSilent) {
    auto samples = Recipe(R"({"layers": [{"wave": "sine", "notes": ["A4", "-", "A5", "Eb4"], "step": 0.2,
                                          "attack": 0, "duration": 0.2, "release": 0}]})")
                       .Synthesize(false);
    // Four steps of 0.2 s, with the rest taking up a step like any note. Fatal, because the slices
    // below need that length.
    ASSERT_NEAR(samples->size(), 0.8f * kRate, 1);
    EXPECT_NEAR(Frequency(Slice(*samples, 0, 0.2f)), 440, 10);
    // The slice stays 0.01 s clear of the neighbouring notes, so neither can leak into it.
    EXPECT_EQ(Peak(Slice(*samples, 0.21f, 0.39f)), 0);
    EXPECT_NEAR(Frequency(Slice(*samples, 0.4f, 0.6f)), 880, 10);
    // Eb4 lies six semitones below A4: 440 / √2 is about 311 Hz.
    EXPECT_NEAR(Frequency(Slice(*samples, 0.6f, 0.8f)), 311, 10);
}

TEST(SoundRecipe, SweepReachesItsIntervalAtTheEndOfTheHold) {
    auto samples = Recipe(R"({"layers": [{"frequency": 200, "sweepSemitones": 12, "attack": 0, "duration": 0.5,
                                          "release": 0.5, "sustain": 1}]})")
                       .Synthesize(false);
    // Twelve semitones double 200 Hz to 400 over the hold. This slice holds about ten cycles and
    // one crossing counts for 20 Hz, hence the tolerance of 15.
    EXPECT_NEAR(Frequency(Slice(*samples, 0, 0.05f)), 205, 15);
    EXPECT_NEAR(Frequency(Slice(*samples, 0.5f, 0.9f)), 400, 10);  // the release keeps the end pitch
}

TEST(SoundRecipe, EnvelopeShapesTheLevel) {
    // A square wave sits at full level, so its peak follows the envelope directly. The phases are
    // attack to 0.1 s, decay to 0.2, sustain to 0.4 and release to 0.6.
    auto samples = Recipe(R"({"volume": 0.5, "layers": [{"wave": "square", "frequency": 100, "attack": 0.1,
                              "decay": 0.1, "sustain": 0.5, "duration": 0.4, "release": 0.2}]})")
                       .Synthesize(false);
    EXPECT_NEAR(samples->size(), 0.6f * kRate, 1);
    // A straight rise reaches 15% of the 0.5 volume by 0.015 s, which is 0.075.
    EXPECT_LT(Peak(Slice(*samples, 0, 0.015f)), 0.08f);             // rising
    EXPECT_NEAR(Peak(Slice(*samples, 0.25f, 0.4f)), 0.25f, 0.01f);  // sustain × volume
    // A straight release from 0.25 has a tenth left at 0.58 s, which is 0.025.
    EXPECT_LT(Peak(Slice(*samples, 0.58f, 0.6f)), 0.03f);           // released
}

TEST(SoundRecipe, LoopsFoldTheirTailOntoTheStart) {
    // The layer runs from 0.45 to 0.55 s in a recipe 0.5 s long, leaving a tail of 0.05 s. Looping
    // adds that tail to the start; a one-shot drops it. The length stays the same either way.
    auto recipe = Recipe(R"({"length": 0.5, "layers": [{"start": 0.45, "frequency": 500, "attack": 0,
                                                         "duration": 0.1, "release": 0}]})");
    auto loop = recipe.Synthesize(true);
    auto cut = recipe.Synthesize(false);
    ASSERT_EQ(loop->size(), cut->size());
    EXPECT_GT(Peak(Slice(*loop, 0, 0.05f)), 0.9f);
    EXPECT_EQ(Peak(Slice(*cut, 0, 0.05f)), 0);
}

TEST(SoundRecipe, NoiseIsTheSameEveryTime) {
    auto recipe = Recipe(R"({"layers": [{"wave": "noise", "lowpassHz": 800, "duration": 0.1},
                                        {"wave": "noise", "notes": ["x", "-", "x"], "step": 0.05, "duration": 0.02}]})");
    auto first = recipe.Synthesize(false);
    // Exact equality, sample by sample: noise seeded differently on each call would fail here.
    EXPECT_EQ(*first, *recipe.Synthesize(false));
    // Keeps two silent results from passing as equal.
    EXPECT_GT(Peak(*first), 0.1f);
}

TEST(SoundRecipe, FaultsNameTheFieldAndTheProblem) {
    struct Case {
        const char* json;
        const char* path;
        const char* problem;
    };
    // The path leads from the group's root to the field at fault, with list positions counted from
    // 0. The problem needs to be just a part of the reported text. Some faults depend on two
    // fields: a duration of 0 is refused when the release is 0 too, and several notes need a step.
    const Case cases[] = {
        {R"({"name": "X", "variations": []})", "variations", "at least one variation"},
        {R"({"variations": [{"layers": [{}]}]})", "name", "expected the name"},
        {R"({"name": "X", "variations": [{"layers": []}]})", "variations.0.layers", "at least one layer"},
        {R"({"name": "X", "variations": [{"layers": [{"wave": "sqare"}]}]})", "variations.0.layers.0.wave",
         "unknown value 'sqare'"},
        {R"({"name": "X", "variations": [{"layers": [{"frequncy": 3}]}]})", "variations.0.layers.0.frequncy",
         "unknown key"},
        {R"({"name": "X", "variations": [{"layers": [{"frequency": 0}]}]})", "variations.0.layers.0.frequency",
         "(0, 20000]"},
        {R"({"name": "X", "variations": [{"layers": [{"sustain": 2}]}]})", "variations.0.layers.0.sustain", "[0, 1]"},
        {R"({"name": "X", "variations": [{"layers": [{"duration": 0, "release": 0}]}]})",
         "variations.0.layers.0.duration", "silent"},
        {R"({"name": "X", "variations": [{"layers": [{"notes": ["C4", "H4"], "step": 0.1}]}]})",
         "variations.0.layers.0.notes.1", "unknown note 'H4'"},
        {R"({"name": "X", "variations": [{"layers": [{"notes": ["C4"]}]}]})", "variations.0.layers.0.step",
         "between notes"},
        {R"({"name": "X", "variations": [{"layers": [{"wave": "noise", "notes": ["C4"], "step": 1}]}]})",
         "variations.0.layers.0.notes.0", "unknown hit"},
        {R"({"name": "X", "variations": [{"length": 61, "layers": [{}]}]})", "variations.0.length", "60 s"},
        {R"({"name": "X", "pitchMin": 1.2, "pitchMax": 1.1, "variations": [{"layers": [{}]}]})", "pitchMax",
         "[pitchMin, 4]"},
    };
    for (const Case& c : cases) {
        try {
            ReadRecord<SoundGroup>(Json::parse(c.json), "audio/groups/x.json");
            // Reached only when the faulty record was read without an exception.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "audio/groups/x.json");
            EXPECT_EQ(e.path, c.path) << c.json;
            EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.what();
        }
    }
}
