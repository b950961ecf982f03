/*
 * Maps tween progress to eased progress. The helpers define mostly "in" curves, and Out and InOut
 * derive the other variants by mirroring them, so a change to an "in" curve carries over to its
 * whole family. EaseValue clamps the input, then picks the curve.
 */
#include "engine/base/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolic arcs, each shifted to its own centre and raised so that neighbours meet. The
// first reaches 1 at t = 1 / 2.75, the second dips to 0.75, and the last ends at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an "in" curve: the first half runs it, the second half mirrors it.
template <class F>
float InOut(F in, float t) {
    // For a quadratic at t = 0.75 this gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float InPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would give 2^-10, about 0.001, at the start instead of 0.
float InExpo(float t) { return t == 0 ? 0 : std::pow(2.f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
// Negative until t passes about 0.63, with a lowest value near -0.1, then rises to 1.
float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float InElastic(float t) {
    // The formula gives about -0.0005 at 0, so the end points are returned exactly.
    if (t == 0 || t == 1) return t;
    return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
// A flash rises and falls back once over the tween.
float Flash(float t) { return std::sin(t * kPi); }

float Out(float (*in)(float), float t) { return 1 - in(1 - t); }
}  // namespace

float EaseValue(Ease ease, float t) {
    // Also keeps the square root in InCirc from receiving a negative number.
    t = std::clamp(t, 0.f, 1.f);
    auto pow2 = [](float x) { return InPow(x, 2); };
    auto pow3 = [](float x) { return InPow(x, 3); };
    auto pow4 = [](float x) { return InPow(x, 4); };
    auto pow5 = [](float x) { return InPow(x, 5); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return Out(InSine, t);
        case Ease::InOutSine: return InOut(InSine, t);
        case Ease::InQuad: return pow2(t);
        case Ease::Unset:
        // The plus turns the lambda into the plain function pointer that Out takes.
        case Ease::OutQuad: return Out(+pow2, t);
        case Ease::InOutQuad: return InOut(pow2, t);
        case Ease::InCubic: return pow3(t);
        case Ease::OutCubic: return Out(+pow3, t);
        case Ease::InOutCubic: return InOut(pow3, t);
        case Ease::InQuart: return pow4(t);
        case Ease::OutQuart: return Out(+pow4, t);
        case Ease::InOutQuart: return InOut(pow4, t);
        case Ease::InQuint: return pow5(t);
        case Ease::OutQuint: return Out(+pow5, t);
        case Ease::InOutQuint: return InOut(pow5, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return Out(InExpo, t);
        case Ease::InOutExpo: return InOut(InExpo, t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return Out(InCirc, t);
        case Ease::InOutCirc: return InOut(InCirc, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return Out(InElastic, t);
        case Ease::InOutElastic: return InOut(InElastic, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return Out(InBack, t);
        case Ease::InOutBack: return InOut(InBack, t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(InBounce, t);
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        // Unlike the other curves, this one ends back near 0, not at 1.
        case Ease::InOutFlash: return Flash(t);
    }
    return t;
}

}  // namespace engine
