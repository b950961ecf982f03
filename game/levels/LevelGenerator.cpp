/*
 * Builds one random level on a copy of the catalogue's template. It makes a first weighted pick
 * for the arena, the arena size and both teams' kits, then lets the exclusion pairs throw out
 * clashing picks and draw again. The LevelsManager turns the picks into character data for the
 * first fighter slot of each team. Both teams draw from the same lists, so a value removed for one
 * is gone from later redraws of the other. Adding, dropping or moving a draw changes what a seed
 * gives.
 */
#include "game/levels/LevelGenerator.h"

#include <array>
#include <string>

#include "engine/base/ListShuffle.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/WeightedChoiceList.h"
#include "game/core/Utils.h"
#include "game/levels/LevelsManager.h"

using engine::EnumToString;
using engine::WeightedChoiceList;

namespace {
constexpr const char* kLog = "LevelGenerator";
constexpr int kTeamOne = 0, kTeamTwo = 1, kAnyTeam = -1;

template <class K>
WeightedChoiceList<K> ListFrom(const SerializedDictionary<K, float>& table) {
    WeightedChoiceList<K> list;
    for (const auto& [key, weight] : table) list.Add(key, weight);
    return list;
}

/// "Category.value" split at the first dot.
struct Option {
    std::string category, value;
    explicit Option(const std::string& text) {
        // Without a dot the whole text becomes the category and the value stays empty.
        // "ArenaSizes.Small" splits into "ArenaSizes" and "Small"; any later dot stays in the
        // value.
        const size_t dot = text.find('.');
        category = text.substr(0, dot);
        value = dot == std::string::npos ? "" : text.substr(dot + 1);
    }
};

/// Removes `excluded` from a shared category list (unless it is the last item), then draws again.
template <class E>
void RedrawExcluding(WeightedChoiceList<E>& list, E& field, const std::string& excluded) {
    // The last item stays so that there is still something to draw, which means the excluded value
    // can come back. A name that is no value of E removes nothing, yet the draw still happens.
    if (list.Count() > 1)
        if (auto value = engine::EnumFromString<E>(excluded)) list.Remove(*value);
    field = list.GetRandomByWeight();
}

// One level being drawn: the level, each team's options and the category lists both teams share.
class Generation {
public:
    Generation(const GeneratedLevelData& templateLevel, const LevelGenerationRules& rules)
        : level(templateLevel),
          arenas(ListFrom(rules.arenaWeights)),
          sizes(ListFrom(rules.arenaSizeOptionWeights)),
          helmets(ListFrom(rules.helmetOptionWeights)),
          shields(ListFrom(rules.shieldOptionWeights)),
          leftHands(ListFrom(rules.leftHandWeaponOptionWeights)),
          rightHands(ListFrom(rules.rightHandWeaponOptionWeights)),
          styles(ListFrom(rules.fightStyleOptionWeights)) {}

    // Each category is drawn for both teams before the next one starts. One loop per team would
    // hand the random numbers to different fields.
    void DrawLevelAndKit() {
        level.arena = arenas.GetRandomByWeight();
        level.arenaSize = sizes.GetRandomByWeight();
        for (int t : {kTeamOne, kTeamTwo}) teams[t].helmet = helmets.GetRandomByWeight();
        for (int t : {kTeamOne, kTeamTwo}) teams[t].shield = shields.GetRandomByWeight();
        for (int t : {kTeamOne, kTeamTwo}) teams[t].leftHandWeapon = leftHands.GetRandomByWeight();
        for (int t : {kTeamOne, kTeamTwo}) teams[t].rightHandWeapon = rightHands.GetRandomByWeight();
        for (int t : {kTeamOne, kTeamTwo}) teams[t].fightStyle = styles.GetRandomByWeight();
    }

    void Resolve(const ExclusionPair& pair) {
        std::vector<std::string> sides{pair.valueA, pair.valueB};
        // The shuffle decides which side gives way, as only sides[0] is ever redrawn; a pair that
        // resolves on A skips it.
        if (!pair.resolveOnA) engine::ShuffleList(sides);
        const Option a(sides[0]), b(sides[1]);
        // The size belongs to the whole level, so it is settled once, and side B may be held by
        // either team.
        if (a.category == "ArenaSizes") {
            if (EnumToString(level.arenaSize) == a.value && Holds(b, kAnyTeam)) RedrawExcluding(sizes, level.arenaSize, a.value);
            return;
        }
        // A self pair looks for B on the same team, any other pair on both. If team one holds A
        // and only team two holds B, a self pair changes nothing while another redraws team one's
        // A. Team one goes first, so team two is checked against its new pick.
        const bool self = pair.exclusionType == ExclusionPair::ExclusionType::self;
        for (int t : {kTeamOne, kTeamTwo})
            WithFighterField(a.category, t, [&](auto& list, auto& field) {
                if (EnumToString(field) == a.value && Holds(b, self ? t : kAnyTeam)) RedrawExcluding(list, field, a.value);
            });
    }

    GeneratedLevelData level;
    std::array<VSPrefabOptions, 2> teams{};

private:
    /// Calls f(list, field) for a fighter category ("RightHandWeapon", "LeftHandWeapon",
    /// "Shield", "FightStyle") of team t; false for any other category.
    template <class F>
    bool WithFighterField(const std::string& category, int t, F&& f) {
        VSPrefabOptions& o = teams[t];
        if (category == "RightHandWeapon") f(rightHands, o.rightHandWeapon);
        else if (category == "LeftHandWeapon") f(leftHands, o.leftHandWeapon);
        else if (category == "Shield") f(shields, o.shield);
        else if (category == "FightStyle") f(styles, o.fightStyle);
        else return false;
        return true;
    }
    bool TeamHolds(const Option& b, int t) {
        bool holds = false;
        WithFighterField(b.category, t, [&](auto&, auto& field) { holds = EnumToString(field) == b.value; });
        return holds;
    }
    /// Whether side B applies: to either team (kAnyTeam) or to team t.
    bool Holds(const Option& b, int scope) {
        // "Team.One" holds only in scope 0 and "Team.Two" only in scope 1, so neither holds in the
        // kAnyTeam scope of -1.
        if (b.category == "Team") return (scope == kTeamOne && b.value == "One") || (scope == kTeamTwo && b.value == "Two");
        if (b.category == "ArenaSizes") return EnumToString(level.arenaSize) == b.value;
        if (scope == kAnyTeam) return TeamHolds(b, kTeamOne) || TeamHolds(b, kTeamTwo);
        return TeamHolds(b, scope);
    }

    WeightedChoiceList<GeneratedLevelData::Arena> arenas;
    WeightedChoiceList<LevelData::ArenaSizes> sizes;
    WeightedChoiceList<CharacterData::Helmet> helmets;
    WeightedChoiceList<CharacterData::Shield> shields;
    WeightedChoiceList<CharacterData::LeftHandWeapon> leftHands;
    WeightedChoiceList<CharacterData::RightHandWeapon> rightHands;
    WeightedChoiceList<CharacterData::FightStyle> styles;
};
}  // namespace

GeneratedLevelData LevelGenerator::GenerateRandomLevel(int seed, const LevelGenerationRules& rules) {
    const LevelsManager* levels = LevelsManager::i.Get();
    if (!levels) {
        engine::LogError(kLog, "no LevelsManager in the scene: no level generated");
        return {};
    }
    const GeneratedLevelData& templateLevel = levels->generatedLevelData;
    // Guards the front() calls below, which need a slot on each team.
    if (templateLevel.teamOnePrefabs.empty() || templateLevel.teamTwoPrefabs.empty()) {
        engine::LogError(kLog, "the generated-level template needs a fighter on each team: no level generated");
        return templateLevel;
    }
    Generation generation(templateLevel, rules);
    engine::Random::InitState(seed);
    const bool symmetric = Quor::Utils::PercentChanceTo(rules.symetricChance);
    generation.DrawLevelAndKit();
    std::vector<ExclusionPair> exclusions = rules.levelExculsions.exclusions;
    engine::ShuffleList(exclusions);
    // Each pair is applied once, against the picks as earlier pairs left them, so the shuffled
    // order can change the outcome.
    for (const ExclusionPair& pair : exclusions) generation.Resolve(pair);

    std::array<CharacterData, 2> characters{};
    for (int t : {kTeamOne, kTeamTwo}) levels->SetVsCharacterData(generation.teams[t], characters[t]);
    GeneratedLevelData& level = generation.level;
    level.teamOnePrefabs.front().characterData = characters[kTeamOne];
    // A symmetric level gives both teams team one's character. Team two's picks were drawn all the
    // same, so the roll does not shift the later draws. Further slots keep the template's
    // fighters.
    level.teamTwoPrefabs.front().characterData = characters[symmetric ? kTeamOne : kTeamTwo];
    return level;
}

GeneratedLevelData LevelGenerator::GenerateRandomLevel(const LevelGenerationRules& rules) {
    return GenerateRandomLevel(engine::Random::Range(0, 2147483647), rules);
}
