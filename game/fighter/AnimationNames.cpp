/*
 * Looks up a clip name in two steps: the body type picks one of three columns, and the move's enum
 * value is the index into it. Position is the only link between a move and its name, so reordering
 * the enum or a column changes which clip a move gets.
 */
#include "game/fighter/AnimationNames.h"

#include <array>

namespace {
// Must equal the number of moves. A column with fewer names would still compile, leaving null
// pointers at its end that cannot become a std::string.
constexpr size_t kMoves = 11;
using Column = std::array<const char*, kMoves>;
// In AnimationTypes order.
constexpr Column kOriginal = {"Humanid Idle",          "Humanid Shuffle Back",   "Humanid Dash Back",
                              "Humanid Charge Block Breaker", "Humanid Block Breaker", "Humanid PrePunch",
                              "Humanid Punch",         "Humanid Dash Forward 2", "Humanid Head Butt 2",
                              "Humanid Splits Up",     "Humanid Splits"};
constexpr Column kMidboss = {"Humanid MidBoss None",
                             "Humanid MidBoss Defense Down",
                             "Humanid MidBoss Defense Double Down",
                             "Humanid MidBoss Defense Double Down Charge",
                             "Humanid MidBoss Defense Double Down Charge Release",
                             "Humanid MidBoss Offense Down",
                             "Humanid MidBoss Offense Up",
                             "Humanid MidBoss Offense Double Down",
                             "Humanid MidBoss Offense Double Down Hold",
                             "Humanid MidBoss Both Up",
                             "Humanid MidBoss Both Down"};
constexpr Column kBoss = {"Humanoid BossBrawl None",
                          "Humanoid BossBrawl Defense Down",
                          "Humanoid BossBrawl Defense Double Down",
                          "Humanoid BossBrawl Defense Double Down Charge",
                          "Humanoid BossBrawl Defense Double Down Charge Release",
                          "Humanoid BossBrawl Offense Down",
                          "Humanoid BossBrawl Offense Up",
                          "Humanoid BossBrawl Offense Double Down",
                          "Humanoid BossBrawl Offense Double Down Hold",
                          "Humanoid BossBrawl Both Up",
                          "Humanoid BossBrawl Both Down"};
}  // namespace

std::string AnimationNames::GetClipNameFor(HumanidType humanidType, AnimationTypes animationType) {
    auto move = static_cast<size_t>(animationType);
    // An enum can hold a value cast from any int, so both ends are checked before indexing.
    if (static_cast<int>(animationType) < 0 || move >= kMoves) return "";
    const Column& column = humanidType == HumanidType::midboss ? kMidboss : humanidType == HumanidType::boss ? kBoss : kOriginal;
    // For boss and OU (6) this is "Humanoid BossBrawl Offense Up"; the original column has
    // "Humanid Punch" there.
    return column[move];
}
