/*
 * Turns authored JSON into vectors, colours, rotations and curves, and throws ContentError at the
 * first value that doesn't fit. The ReadContext passed down holds the current path, so a reader
 * states only the problem and Fail adds where it happened. ParseJson runs before there is a path,
 * so it throws with an empty one.
 */
#include "engine/base/Json.h"

#include <cmath>

namespace engine {

// The base is built before the members, so the message is composed while the three strings are
// still whole; only then are they moved.
ContentError::ContentError(std::string f, std::string p, std::string pr)
    : std::runtime_error(f + ": " + (p.empty() ? "(root)" : p) + ": " + pr),
      file(std::move(f)), path(std::move(p)), problem(std::move(pr)) {}

// Array indexes are pushed as text, so the steps limbs, 0 and angle join as limbs.0.angle. With no
// steps the result is empty, which ContentError shows as (root).
std::string ReadContext::Path() const {
    std::string out;
    for (auto& p : path_) out += (out.empty() ? "" : ".") + p;
    return out;
}

void ReadContext::Fail(const std::string& problem) const { throw ContentError(file_, Path(), problem); }

// out must have room for n floats, and n can't exceed the four axis names.
void ReadVec(const Json& j, float* out, int n, ReadContext& ctx) {
    static const char* axes[] = {"x", "y", "z", "w"};
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != n) ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
        for (int i = 0; i < n; ++i) {
            if (!j[i].is_number()) ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
            out[i] = ReadNumber<float>(j[i], ctx);
        }
        return;
    }
    // Axes missing from the object keep what out held before, so {"y": 5} changes only y. A z key
    // with n = 2 matches no axis and fails.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            int axis = -1;
            for (int i = 0; i < n; ++i)
                if (it.key() == axes[i]) axis = i;
            if (axis < 0 || !it.value().is_number()) ctx.Fail("unexpected key '" + it.key() + "' in a vector");
            out[axis] = ReadNumber<float>(it.value(), ctx);
        }
        return;
    }
    ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
}

void ReadColor(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        // Checking length and digits first means std::stoi below can't throw. "#FF8000" gives 1,
        // 128/255 (about 0.5), 0 and alpha 1.
        if ((s.size() != 6 && s.size() != 8) || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            ctx.Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto channel = [&](int i) { return static_cast<float>(std::stoi(s.substr(i * 2, 2), nullptr, 16)) / 255.f; };
        out = {channel(0), channel(1), channel(2), s.size() == 8 ? channel(3) : 1.f};
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) ctx.Fail("expected colour channels as numbers 0..1");
            c[i] = ReadNumber<float>(j[i], ctx);
        }
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    ctx.Fail("expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

void ReadQuat(const Json& j, Quat& out, ReadContext& ctx) {
    if (j.is_number()) {
        out = QuatFromZDegrees(ReadNumber<float>(j, ctx));
        return;
    }
    // Zeroed because the object form may name only some axes: {"y": 90} turns about y alone.
    Vec3 e{};
    ReadVec(j, &e[0], 3, ctx);
    out = QuatFromEulerDegrees(e);
}

void ReadCurve(const Json& j, AnimationCurve& out, ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array of keys [time, value, inTangent, outTangent]");
    // Keys gather in a local list, so a failure part way leaves out untouched.
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        PathStep step(ctx, std::to_string(i));
        const Json& k = j[i];
        if (!k.is_array() || k.size() < 2 || k.size() > 4) ctx.Fail("expected a key [time, value, inTangent, outTangent]");
        // Omitted tangents stay 0: [0.5, 2] becomes time 0.5, value 2, tangents 0 and 0.
        float v[4] = {0, 0, 0, 0};
        for (size_t n = 0; n < k.size(); ++n) {
            if (!k[n].is_number()) ctx.Fail("expected numbers in a key");
            v[n] = ReadNumber<float>(k[n], ctx);
        }
        if (!std::isfinite(v[0]) || !std::isfinite(v[1])) ctx.Fail("key time and value must be finite");
        keys.push_back({v[0], v[1], v[2], v[3]});
    }
    out = AnimationCurve(std::move(keys));
}

Json WriteCurve(const AnimationCurve& curve) {
    Json a = Json::array();
    for (auto& k : curve.keys()) a.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return a;
}

Json ParseJson(const std::string& text, const std::string& file) {
    // parse_error derives from exception, so it must be caught first to keep its byte offset.
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw ContentError(file, "", std::string("malformed JSON at byte ") + std::to_string(e.byte) + ": " + e.what());
    } catch (const Json::exception& e) {
        // A number beyond the range of a double (1e400) is well-formed JSON nobody can hold.
        throw ContentError(file, "", std::string("unreadable JSON: ") + e.what());
    }
}

std::string StringAt(const Json& object, std::string_view key, std::string fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace engine
