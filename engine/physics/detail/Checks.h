#pragma once
// Checks of authored numbers, run when content loads: a failure names the field.
#include <cmath>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"

namespace engine::detail {

enum class Range { Finite, NonNegative, Positive };

inline bool InRange(float v, Range range) {
    if (!std::isfinite(v)) return false;
    if (range == Range::NonNegative) return v >= 0;
    if (range == Range::Positive) return v > 0;
    return true;
}

inline const char* RangeText(Range range) {
    switch (range) {
        case Range::Finite: return "a finite number";
        case Range::NonNegative: return "a finite number >= 0";
        case Range::Positive: return "a finite number > 0";
    }
    return "";
}

/// Fails with "<field>: expected ..., got ..." when `v` is outside `range`.
inline void Require(float v, Range range, const char* field, ReadContext& ctx) {
    if (InRange(v, range)) return;
    PathStep step(ctx, field);
    ctx.Fail(std::string("expected ") + RangeText(range) + ", got " + std::to_string(v));
}

inline void Require(const Vec3& v, Range range, const char* field, ReadContext& ctx) {
    for (int i = 0; i < 3; ++i) Require(v[i], range, field, ctx);
}

/// For run-time setters: logs "<who>: <field> must be ..." and returns false when out of range.
inline bool Accept(float v, Range range, const std::string& who, const char* field) {
    if (InRange(v, range)) return true;
    LogError("Physics", who, ": ", field, " must be ", RangeText(range), ", got ", v, "; ignored");
    return false;
}

}  // namespace engine::detail
