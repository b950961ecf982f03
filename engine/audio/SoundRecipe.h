#pragma once
// A sound described by a small recipe and synthesised when it loads: the game ships no
// recorded audio. A recipe is a list of layers mixed together; each layer is one oscillator
// or noise source with an envelope, an optional pitch sweep and simple filters, played once
// or once per note of a short sequence (tunes, drum patterns). content/audio/README.md shows
// authored examples.
//
// Recipe keys:   length (s, optional: default the end of the last layer; a loop's period),
//                volume (0..1, default 1), layers (non-empty).
// Layer keys:    wave (sine, square, triangle, saw, noise), frequency (Hz, default 440),
//                sweepSemitones (pitch change over `duration`, default 0),
//                start (s), duration (s held, default 0.1), attack, decay, release (s),
//                sustain (level 0..1, default 1), volume (0..1, default 1),
//                lowpassHz, highpassHz (one-pole cut-offs, 0 = off), duty (square, 0..1),
//                notes (["C4", "Eb4", "-", ...]; noise layers use "x" for a hit and "-" for a
//                rest), step (s between notes, required with notes).
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace engine {

/// Mono float samples at audio_config::kSampleRate, each in [-1, 1].
using Samples = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

template <>
struct EnumNames<Wave> {
    static constexpr EnumName<Wave> names[] = {{Wave::Sine, "sine"},
                                               {Wave::Square, "square"},
                                               {Wave::Triangle, "triangle"},
                                               {Wave::Saw, "saw"},
                                               {Wave::Noise, "noise"}};
};

struct SoundLayer {
    Wave wave = Wave::Sine;
    float frequency = 440;
    float sweepSemitones = 0;
    float start = 0;
    float duration = 0.1f;
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.05f;
    float volume = 1;
    float lowpassHz = 0;
    float highpassHz = 0;
    float duty = 0.5f;
    std::vector<std::string> notes;
    float step = 0;

    static void Fields(FieldList<SoundLayer>& f);
    /// Reads the declared fields, then checks every range; a fault names the field.
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const { return WriteFields(FieldsOf<SoundLayer>(), *this); }
    /// Seconds from the layer's start to the end of its last note's release.
    float EndSeconds() const;
};

struct SoundRecipe {
    float length = 0;  // 0: the end of the last layer
    float volume = 1;
    std::vector<SoundLayer> layers;

    static void Fields(FieldList<SoundRecipe>& f);
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const { return WriteFields(FieldsOf<SoundRecipe>(), *this); }
    /// The sound's length in seconds: `length` when authored, else the end of the last layer.
    float Seconds() const;
    /// Renders the recipe. With `wrapTail`, sound past the length folds back onto the start,
    /// so a loop plays seamlessly; without, it is cut. Deterministic: noise is seeded per layer.
    std::shared_ptr<const Samples> Synthesize(bool wrapTail) const;
};

}  // namespace engine
