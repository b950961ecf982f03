/*
 * Joins date digits, mode index and a closing 0 as text, then parses that text into the seed.
 */
#include "game/levels/DailySeed.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

std::optional<int64_t> DailySeed::BaseSeed(int compModeIndex, std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    year_month_day date{floor<days>(now)};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    // 7 March 2025 with mode 1 gives 2025030710; the closing 0 leaves ten values before mode 2
    // starts at 2025030720.
    std::string text = digits + std::to_string(compModeIndex) + "0";
    int64_t seed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // Mode -1 gives "20250307-10", where parsing stops at the minus without an error, so the end
    // position must be checked as well.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::LogError("CompManager", "the daily seed \"", text, "\" of Comp mode ", compModeIndex,
                         " is not a 64-bit number");
        return std::nullopt;
    }
    return seed;
}

std::optional<int64_t> DailySeed::BaseSeed(int compModeIndex, const UtcClock& clock) {
    return BaseSeed(compModeIndex, clock ? clock() : std::chrono::system_clock::now());
}
