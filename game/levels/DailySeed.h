#pragma once
// The base seed of a Comp mode's levels of the day: the UTC date's year (four digits), month and
// day (two digits each), the Comp mode index and "0", joined and read as one number. Level r of
// the day uses base + r. The joined digits pass 2^31 from the first mode on (2025030700), so the
// seed is a checked 64-bit number.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

struct DailySeed {
    /// Gives the current moment; tests hand in a fixed one.
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    /// The base seed for `compModeIndex` on the UTC date of `now`; nullopt (logged) when the
    /// joined digits do not read as a 64-bit number (a negative mode index).
    static std::optional<int64_t> BaseSeed(int compModeIndex, std::chrono::system_clock::time_point now);
    /// The same on the clock's current moment (the system clock unless one is given).
    static std::optional<int64_t> BaseSeed(int compModeIndex, const UtcClock& clock = std::chrono::system_clock::now);
};
