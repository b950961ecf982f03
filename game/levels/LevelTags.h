#pragma once
// A level's kind is a tag written into its asset name, found case-blind in a fixed order
// ("[bonus]" before "[b]", "[midboss]" before "[boss]"). A second, round-bracketed tag gives the
// sub-title shown above the title. Further markers: "customization", "main menu".
#include <string>
#include <string_view>

#include "engine/base/EnumNames.h"

/// The kinds of level, apart from the catalogue so records and builder can name them;
/// LevelsManager derives from this, so they read as LevelsManager::LevelMode.
struct LevelModes {
    enum class LevelMode { normal = 0, bonus = 1, slowmo = 2, teamfight = 3, midboss = 4, boss = 5, icey = 6 };
};

struct LevelTags {
    using LevelMode = LevelModes::LevelMode;

    static std::string Lower(std::string_view text);
    static std::string Upper(std::string_view text);
    /// The kind from the first tag found in the name, `normal` without one.
    static LevelMode GetLevelMode(std::string_view levelName);
    /// The display word: "bonus", "bullet time", "rumble", "midboss", "boss", "icey"; "normal"
    /// for normal and any value outside the vocabulary.
    static std::string GetLevelModeName(LevelMode levelMode);
    /// "BULLET TIME", "ICEY" or "RUMBLE" from a lower-cased name's sub-title tag, else empty.
    static std::string GetSubText(std::string_view lowerName);
    static bool Contains(std::string_view name, std::string_view lowerMarker);
};

template <>
struct engine::EnumNames<LevelModes::LevelMode> {
    using T = LevelModes::LevelMode;
    static constexpr EnumName<T> names[] = {{T::normal, "normal"},       {T::bonus, "bonus"}, {T::slowmo, "slowmo"},
                                            {T::teamfight, "teamfight"}, {T::midboss, "midboss"},
                                            {T::boss, "boss"},           {T::icey, "icey"}};
};
