/*
 * Reads a generator rule set from JSON, writes it back, and checks that its numbers and names can
 * be used. LevelGenerationRules::Read fills the fields first and then passes the whole record to
 * Validate, which goes through the seven weight tables, the exclusion pairs and the symmetry
 * chance in turn. Problems go to the ReadContext, and PathStep objects on the stack tell it which
 * field is being looked at. The free functions keep no state of their own.
 */
#include "game/levels/GenerationRecords.h"

#include "game/levels/RecordFiles.h"

using engine::EnumFromString;
using engine::PathStep;
using engine::ReadContext;

namespace {
// Shared by all weight tables, whatever enum the keys come from. Weights need not add up to 1 or
// 100: 2, 1 and 1 pass, as does a single 0.5.
template <class K>
void CheckWeights(const SerializedDictionary<K, float>& table, const char* field, ReadContext& ctx) {
    PathStep step(ctx, field);
    float total = 0;
    for (const auto& [key, weight] : table) {
        if (weight < 0) ctx.Fail("the weight of " + std::string(engine::EnumToString(key)) + " is negative");
        total += weight;
    }
    // An empty table keeps the total at 0 and is refused here. The negated test also catches a NaN
    // weight, which slips past the check for negative weights but turns the total into NaN.
    if (!(total > 0)) ctx.Fail("the weights add up to " + std::to_string(total) + "; at least one must be positive");
}

template <class E>
bool IsValue(const std::string& value) {
    return EnumFromString<E>(value).has_value();
}

/// "Category.value" with a category the generator knows and one of its values.
bool IsExclusionValue(const std::string& text) {
    // Splits at the first dot, so "Shield.metal" gives "Shield" and "metal", and a later dot stays
    // in the value. Text without a dot is refused before the substrings are cut.
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return false;
    const std::string category = text.substr(0, dot), value = text.substr(dot + 1);
    if (category == "ArenaSizes") return IsValue<LevelData::ArenaSizes>(value);
    if (category == "RightHandWeapon") return IsValue<CharacterData::RightHandWeapon>(value);
    if (category == "LeftHandWeapon") return IsValue<CharacterData::LeftHandWeapon>(value);
    if (category == "Shield") return IsValue<CharacterData::Shield>(value);
    if (category == "FightStyle") return IsValue<CharacterData::FightStyle>(value);
    if (category == "Helmet") return IsValue<CharacterData::Helmet>(value);
    // The two teams are compared as plain words because this category has no enum to look them up
    // in here. The case must match.
    if (category == "Team") return value == "One" || value == "Two";
    return false;
}

void CheckExclusions(const LevelExclusions& exclusions, ReadContext& ctx) {
    PathStep outer(ctx, "levelExculsions");
    PathStep list(ctx, "exclusions");
    for (size_t i = 0; i < exclusions.exclusions.size(); ++i) {
        // The index becomes a path step, so a bad entry is located as levelExculsions, exclusions,
        // 0, valueA. Each step lasts for its own scope, so the next entry starts from the same
        // outer path.
        PathStep item(ctx, std::to_string(i));
        const ExclusionPair& pair = exclusions.exclusions[i];
        for (auto [field, value] : {std::pair{"valueA", &pair.valueA}, std::pair{"valueB", &pair.valueB}}) {
            PathStep step(ctx, field);
            if (!IsExclusionValue(*value))
                ctx.Fail("'" + *value + "' is not Category.value (categories: ArenaSizes, RightHandWeapon, LeftHandWeapon, "
                         "Shield, FightStyle, Helmet, Team)");
        }
    }
}

void Validate(const LevelGenerationRules& rules, ReadContext& ctx) {
    CheckWeights(rules.arenaWeights, "arenaWeights", ctx);
    CheckWeights(rules.arenaSizeOptionWeights, "arenaSizeOptionWeights", ctx);
    CheckWeights(rules.helmetOptionWeights, "helmetOptionWeights", ctx);
    CheckWeights(rules.fightStyleOptionWeights, "fightStyleOptionWeights", ctx);
    CheckWeights(rules.leftHandWeaponOptionWeights, "leftHandWeaponOptionWeights", ctx);
    CheckWeights(rules.rightHandWeaponOptionWeights, "rightHandWeaponOptionWeights", ctx);
    CheckWeights(rules.shieldOptionWeights, "shieldOptionWeights", ctx);
    CheckExclusions(rules.levelExculsions, ctx);
    // Both ends are allowed: 0 and 100 pass, -1 and 101 are refused.
    if (rules.symetricChance < 0 || rules.symetricChance > 100) {
        PathStep step(ctx, "symetricChance");
        ctx.Fail("a percent chance, 0..100, not " + std::to_string(rules.symetricChance));
    }
}
}  // namespace

const std::vector<std::string>& ExclusionPair::ExclusionOptions() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. This
    // is a list of suggestions, not the rule: "Team.Two" is missing here and still passes
    // IsExclusionValue.
    static const std::vector<std::string> options{"ArenaSizes.Small", "RightHandWeapon.throwingKnife",
                                                  "FightStyle.cuffed", "LeftHandWeapon.glove",
                                                  "Shield.wood",      "Shield.metal",
                                                  "Team.One"};
    return options;
}

void LevelGenerationRules::Fields(engine::FieldList<LevelGenerationRules>& f) {
    using R = LevelGenerationRules;
    // The strings are the JSON keys and must keep the spelling that authored content uses.
    f("levelExculsions", &R::levelExculsions)("arenaWeights", &R::arenaWeights)(
        "arenaSizeOptionWeights", &R::arenaSizeOptionWeights)("helmetOptionWeights", &R::helmetOptionWeights)(
        "fightStyleOptionWeights", &R::fightStyleOptionWeights)(
        "leftHandWeaponOptionWeights", &R::leftHandWeaponOptionWeights)(
        "rightHandWeaponOptionWeights", &R::rightHandWeaponOptionWeights)("shieldOptionWeights", &R::shieldOptionWeights)(
        "symetricChance", &R::symetricChance);
}

void LevelGenerationRules::Read(const engine::Json& j, ReadContext& ctx) {
    std::string name;  // rule sets are known by their place, not by a file name
    ReadInlineOrFile(j, *this, ctx, name);
    // With inline JSON the faults belong to the caller's context. A string means that the values
    // came from another file, so the checks run under a context that starts at that file's name.
    if (!j.is_string()) return Validate(*this, ctx);
    ReadContext file(j.get<std::string>());
    Validate(*this, file);
}

// Writes the field values themselves, so a rule set that was read through a file name comes out as
// inline fields.
engine::Json LevelGenerationRules::Write() const { return engine::WriteFields(engine::FieldsOf<LevelGenerationRules>(), *this); }
