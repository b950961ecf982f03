#pragma once
// Content checks shared by the audio records: a failed check names the field below the
// reader's current path.
#include "engine/base/Json.h"

namespace engine::detail {

inline void RequireField(bool ok, ReadContext& ctx, const std::string& field, const std::string& problem) {
    if (ok) return;
    PathStep step(ctx, field);
    ctx.Fail(problem);
}

}  // namespace engine::detail
