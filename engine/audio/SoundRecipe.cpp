/*
 * Turns a recipe of layers into a buffer of mono samples. Reading fills the declared fields first
 * and checks ranges afterwards, and rendering relies on the limits those checks set. Synthesize
 * sizes the buffer from Seconds, has RenderNote add each layer's single note or sequence of notes
 * into it, then applies the recipe volume and clamps. Within a note, each sample passes from
 * oscillator through low-pass and high-pass to envelope and layer volume.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/audio/AudioConfig.h"
#include "engine/audio/detail/RequireField.h"

namespace engine {

namespace {

using detail::RequireField;

constexpr float kRate = static_cast<float>(audio_config::kSampleRate);
constexpr float kMaxFrequency = 20000;

bool IsRest(const std::string& token) { return token == "-"; }

/// MIDI note number of a name like "C4", "F#3" or "Bb2" (C4 = 60), or nothing.
std::optional<int> NoteNumber(const std::string& name) {
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    if (i >= name.size()) return std::nullopt;
    int octave = 0;
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size()) return std::nullopt;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        octave = octave * 10 + (name[i] - '0');
    }
    return (negative ? -octave : octave) * 12 + 12 + semitone;
}

// Equal temperament around A4, note 69, at 440 Hz: twelve notes up doubles the frequency, so 81
// gives 880.
float NoteFrequency(int noteNumber) { return 440.f * std::exp2(static_cast<float>(noteNumber - 69) / 12.f); }

/// Deterministic noise so a recipe always renders the same samples.
struct NoiseSource {
    // Must not start at zero: the shifts and xors would keep it there and Next would return -1
    // every time.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

/// One-pole smoothing coefficient for a cut-off in Hz.
float OnePole(float cutoffHz) { return 1.f - std::exp(-2.f * std::numbers::pi_v<float> * cutoffHz / kRate); }

// `phase` is the position within one cycle, in [0, 1). Triangle starts at 1 and reaches -1 at
// phase 0.5, while Saw climbs from -1. Noise ignores phase, so frequency and sweep don't alter it.
float Oscillator(Wave wave, float phase, float duty, NoiseSource& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(2.f * std::numbers::pi_v<float> * phase);
        case Wave::Square: return phase < duty ? 1.f : -1.f;
        case Wave::Triangle: return 4.f * std::abs(phase - 0.5f) - 1.f;
        case Wave::Saw: return 2.f * phase - 1.f;
        case Wave::Noise: return noise.Next();
    }
    return 0;
}

/// Envelope level while the note is held, `t` seconds after it started.
float HeldLevel(const SoundLayer& layer, float t) {
    // With attack 0 this branch is not taken for t >= 0, so there is no division by zero; the
    // decay test below works the same way.
    if (t < layer.attack) return t / layer.attack;
    float sinceAttack = t - layer.attack;
    // Falls linearly from 1 to sustain: with sustain 0.5 and decay 0.2, 0.1 s after the attack
    // gives 1 - 0.5 * 0.1 / 0.2 = 0.75.
    if (sinceAttack < layer.decay) return 1.f - (1.f - layer.sustain) * sinceAttack / layer.decay;
    return layer.sustain;
}

float EnvelopeLevel(const SoundLayer& layer, float t) {
    if (t < layer.duration) return HeldLevel(layer, t);
    if (layer.release <= 0) return 0;
    // The release fades from the level reached when the hold ended, not from sustain, so a note
    // shorter than its attack doesn't jump. Held 0.05 s of a 0.1 s attack, it fades from 0.5.
    return HeldLevel(layer, layer.duration) * std::max(0.f, 1.f - (t - layer.duration) / layer.release);
}

/// Adds one note of `layer` into `out`, starting at `startSeconds`.
void RenderNote(const SoundLayer& layer, float frequency, float startSeconds, uint32_t seed, bool wrapTail,
                Samples& out) {
    const float noteSeconds = layer.duration + layer.release;
    const int frames = static_cast<int>(std::ceil(noteSeconds * kRate));
    const int first = static_cast<int>(std::lround(startSeconds * kRate));
    // A coefficient of 1 makes `low` follow the input exactly, and a high-pass coefficient of 0
    // keeps `lowForHigh` at 0, so either filter drops out without a branch in the loop.
    const float lowpass = layer.lowpassHz > 0 ? OnePole(layer.lowpassHz) : 1.f;
    const float highpass = layer.highpassHz > 0 ? OnePole(layer.highpassHz) : 0.f;
    // A note with no hold sweeps over its release instead, which avoids dividing by a zero
    // duration.
    const float sweepTime = layer.duration > 0 ? layer.duration : noteSeconds;
    NoiseSource noise{seed};
    float phase = 0, low = 0, lowForHigh = 0;
    for (int i = 0; i < frames; ++i) {
        size_t at = static_cast<size_t>(first + i);
        if (at >= out.size()) {
            // Positions only grow, so without wrapping nothing after this one can land in the
            // buffer.
            if (!wrapTail) return;
            at %= out.size();
        }
        float t = static_cast<float>(i) / kRate;
        float x = Oscillator(layer.wave, phase, layer.duty, noise);
        low += lowpass * (x - low);
        // The high-pass is what remains after subtracting a second low-pass from the first one's
        // output.
        lowForHigh += highpass * (low - lowForHigh);
        out[at] += (low - lowForHigh) * EnvelopeLevel(layer, t) * layer.volume;
        float sweep = layer.sweepSemitones * std::min(t / sweepTime, 1.f) / 12.f;
        // Phase is accumulated step by step, so a sweep changes pitch without a jump in the
        // waveform. A sweep of 12 semitones doubles the step by the end of sweepTime.
        phase += frequency * std::exp2(sweep) / kRate;
        // Keeps phase below 1, as the Square, Triangle and Saw formulas need.
        phase -= std::floor(phase);
    }
}

}  // namespace

void SoundLayer::Fields(FieldList<SoundLayer>& f) {
    f("wave", &SoundLayer::wave)("frequency", &SoundLayer::frequency)("sweepSemitones", &SoundLayer::sweepSemitones)(
        "start", &SoundLayer::start)("duration", &SoundLayer::duration)("attack", &SoundLayer::attack)(
        "decay", &SoundLayer::decay)("sustain", &SoundLayer::sustain)("release", &SoundLayer::release)(
        "volume", &SoundLayer::volume)("lowpassHz", &SoundLayer::lowpassHz)("highpassHz", &SoundLayer::highpassHz)(
        "duty", &SoundLayer::duty)("notes", &SoundLayer::notes)("step", &SoundLayer::step);
}

void SoundLayer::Read(const Json& j, ReadContext& ctx) {
    ReadFields(FieldsOf<SoundLayer>(), j, *this, ctx);
    const float nyquist = kRate / 2;
    RequireField(frequency > 0 && frequency <= kMaxFrequency, ctx, "frequency", "expected Hz in (0, 20000]");
    using Field = std::pair<const char*, float>;
    for (auto [field, value] : std::initializer_list<Field>{
             {"start", start}, {"duration", duration}, {"attack", attack}, {"decay", decay}, {"release", release}})
        RequireField(value >= 0, ctx, field, "expected seconds >= 0");
    // With both at zero RenderNote would have no frames to write.
    RequireField(duration + release > 0, ctx, "duration", "the layer is silent: duration + release must be > 0");
    RequireField(sustain >= 0 && sustain <= 1, ctx, "sustain", "expected a level in [0, 1]");
    RequireField(volume >= 0 && volume <= 1, ctx, "volume", "expected a volume in [0, 1]");
    RequireField(lowpassHz >= 0 && lowpassHz < nyquist, ctx, "lowpassHz", "expected Hz in [0, 22050), 0 for off");
    RequireField(highpassHz >= 0 && highpassHz < nyquist, ctx, "highpassHz", "expected Hz in [0, 22050), 0 for off");
    // At 0 or 1 the square wave would never change sign.
    RequireField(duty > 0 && duty < 1, ctx, "duty", "expected a fraction in (0, 1)");
    RequireField(notes.empty() || step > 0, ctx, "step", "expected seconds > 0 between notes");
    for (size_t i = 0; i < notes.size(); ++i) {
        // Rests are accepted first because "-" is not a note name. Which other tokens are valid
        // depends on the wave, so this runs after all fields are read.
        bool ok = IsRest(notes[i]) || (wave == Wave::Noise ? notes[i] == "x" : NoteNumber(notes[i]).has_value());
        // RequireField adds the index below this step, so a fault points at the single entry
        // within notes.
        PathStep at(ctx, "notes");
        RequireField(ok, ctx, std::to_string(i),
                     wave == Wave::Noise
                         ? "unknown hit '" + notes[i] + "' (expected \"x\" or \"-\" for a rest)"
                         : "unknown note '" + notes[i] + "' (expected a name like C4, F#3 or Bb2, or \"-\")");
    }
}

// Includes `start`, so the result counts from the beginning of the sound. Start 0.5, four notes at
// step 0.25, duration 0.1 and release 0.05 give 0.5 + 0.75 + 0.15 = 1.4. Rests at the end count as
// notes. The empty check keeps size() - 1 from wrapping around.
float SoundLayer::EndSeconds() const {
    float lastNoteStart = notes.empty() ? 0 : step * static_cast<float>(notes.size() - 1);
    return start + lastNoteStart + duration + release;
}

void SoundRecipe::Fields(FieldList<SoundRecipe>& f) {
    f("length", &SoundRecipe::length)("volume", &SoundRecipe::volume)("layers", &SoundRecipe::layers);
}

void SoundRecipe::Read(const Json& j, ReadContext& ctx) {
    ReadFields(FieldsOf<SoundRecipe>(), j, *this, ctx);
    RequireField(!layers.empty(), ctx, "layers", "expected at least one layer");
    RequireField(length >= 0, ctx, "length", "expected seconds > 0, or 0 for the end of the last layer");
    RequireField(volume >= 0 && volume <= 1, ctx, "volume", "expected a volume in [0, 1]");
    // Checks the effective length, authored or derived from the layers, which also bounds the
    // buffer Synthesize allocates.
    RequireField(Seconds() <= audio_config::kMaxSoundSeconds, ctx, "length",
                 "the sound lasts " + std::to_string(Seconds()) + " s, more than the 60 s a sound may");
}

float SoundRecipe::Seconds() const {
    if (length > 0) return length;
    float end = 0;
    for (const auto& layer : layers) end = std::max(end, layer.EndSeconds());
    return end;
}

std::shared_ptr<const Samples> SoundRecipe::Synthesize(bool wrapTail) const {
    // At least one sample, so the modulo in RenderNote never divides by zero.
    auto out = std::make_shared<Samples>(std::max<size_t>(1, static_cast<size_t>(std::ceil(Seconds() * kRate))));
    for (size_t l = 0; l < layers.size(); ++l) {
        const SoundLayer& layer = layers[l];
        // Counting from l + 1 keeps the first layer's seed off zero. Adding the note index below
        // gives successive hits different noise that is still the same on each render.
        const uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(l + 1);
        if (layer.notes.empty()) {
            RenderNote(layer, layer.frequency, layer.start, seed, wrapTail, *out);
            continue;
        }
        for (size_t n = 0; n < layer.notes.size(); ++n) {
            const std::string& token = layer.notes[n];
            // The index still advances, so a rest leaves one step of silence.
            if (IsRest(token)) continue;
            auto number = NoteNumber(token);
            // An "x" hit has no note number and falls back to the layer's frequency.
            float frequency = number ? NoteFrequency(*number) : layer.frequency;
            RenderNote(layer, frequency, layer.start + layer.step * static_cast<float>(n),
                       seed + static_cast<uint32_t>(n), wrapTail, *out);
        }
    }
    // Volume is applied before the clamp, so layers summing to 2 at volume 0.5 peak at 1 without
    // clipping.
    for (float& s : *out) s = std::clamp(s * volume, -1.f, 1.f);
    return out;
}

}  // namespace engine
