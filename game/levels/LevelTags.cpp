/*
 * Turns the tags in a level's name into its kind, its display word and its sub-title by searching
 * two fixed tables. Square-bracketed tags give the kind and round-bracketed ones the sub-title, so
 * one name can carry both: "Finale [Boss] (s)" is a boss level with the sub-title "BULLET TIME".
 */
#include "game/levels/LevelTags.h"

#include <array>
#include <cctype>
#include <initializer_list>

namespace {
struct KindTag {
    std::initializer_list<std::string_view> tags;
    LevelModes::LevelMode mode;
};
using M = LevelModes::LevelMode;
// Search order decides: "[bonus]" must win over "[b]", "[midboss]" over "[boss]".
const std::array<KindTag, 6> kKindTags{{{{"[bonus]"}, M::bonus},
                                        {{"[slowmo]", "[s]"}, M::slowmo},
                                        {{"[i]"}, M::icey},
                                        {{"[teamfight]", "[t]"}, M::teamfight},
                                        {{"[midboss]", "[m]"}, M::midboss},
                                        {{"[boss]", "[b]"}, M::boss}}};

// Unlike the kind tags, these have no entry for bonus, midboss or boss, so those never appear as a
// sub-title.
struct SubTag {
    std::initializer_list<std::string_view> tags;
    M mode;
};
const std::array<SubTag, 3> kSubTags{{{{"(slowmo)", "(s)"}, M::slowmo}, {{"(i)"}, M::icey}, {{"(teamfight)", "(t)"}, M::teamfight}}};
}  // namespace

std::string LevelTags::Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so a plain char must pass
    // through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string LevelTags::Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Only the name is lowered: a marker with a capital in it can never match.
bool LevelTags::Contains(std::string_view name, std::string_view lowerMarker) {
    return Lower(name).find(lowerMarker) != std::string::npos;
}

// The table's order decides, not the place in the name: "[b] [s]" is slowmo, because that row is
// searched before boss.
LevelModes::LevelMode LevelTags::GetLevelMode(std::string_view levelName) {
    std::string lower = Lower(levelName);
    for (const KindTag& kind : kKindTags)
        for (std::string_view tag : kind.tags)
            if (lower.find(tag) != std::string::npos) return kind.mode;
    return M::normal;
}

std::string LevelTags::GetLevelModeName(LevelMode levelMode) {
    switch (levelMode) {
        case M::bonus: return "bonus";
        case M::slowmo: return "bullet time";
        case M::teamfight: return "rumble";
        case M::midboss: return "midboss";
        case M::boss: return "boss";
        case M::icey: return "icey";
        default: return "normal";
    }
}

// The name is searched as given, so the caller must lower it first.
std::string LevelTags::GetSubText(std::string_view lowerName) {
    for (const SubTag& sub : kSubTags)
        for (std::string_view tag : sub.tags)
            if (lowerName.find(tag) != std::string_view::npos) return Upper(GetLevelModeName(sub.mode));
    return {};
}
