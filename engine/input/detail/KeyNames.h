#pragma once
// Keys are named as SDL names them, in any case: "a", "left shift", "space", "return".
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::detail {

/// The SDL key code of a name in any case, or nothing for a name SDL does not know.
std::optional<int32_t> KeyFromName(std::string_view name);

}  // namespace engine::detail
