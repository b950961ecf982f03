#pragma once
// Case changes of UTF-8 text for display ("BULLET TIME", "ÉCLAIR", "ДОДЗЁ"); scripts without
// case, such as Chinese, pass through unchanged.
#include <string>
#include <string_view>

namespace engine {

/// Upper case by the Unicode default mappings, independent of the process locale ("ß" gives
/// "SS"). Bytes that are not valid UTF-8 are copied unchanged.
std::string ToUpper(std::string_view utf8);

}  // namespace engine
