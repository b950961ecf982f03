/*
 * Describes a fighter type as a serialisable record and gives its enums their text names.
 * CharacterData holds the base template and the kit choices; Fields lists the members under their
 * text keys, Read fills a record from JSON and Write turns one back into JSON through that list.
 * VSPrefabOptions carries the same kit choices without a name or a template. The EnumNames
 * specialisations pair each enumerator with a string, so a new enumerator needs its own row in the
 * matching table.
 */
#pragma once
// Stand-in until the character definitions land: a fighter type as the level builder and the
// versus draw read it (its base template, fight style and equipment kinds). Applying the kit to
// the rig generator does nothing yet, so every fighter is built as its template stands.
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Json.h"
#include "engine/scene/Template.h"
#include "game/levels/RecordFiles.h"

class CharacterData {
public:
    enum class Helmet { none = 0, oneHit = 1, twoHit = 2 };
    enum class FightStyle { brawl = 0, cuffed = 1, bossBrawl = 2, midBoss = 3 };
    enum class Shield { none = 0, wood = 1, metal = 2 };
    enum class LeftHandWeapon { none = 0, glove = 1, bat = 2 };
    enum class RightHandWeapon { none = 0, throwingKnife = 1, gun = 2 };
    // The values are positions, not knife counts: five is stored as 4 and ten as 5, so casting to
    // int doesn't give the amount.
    enum class ThrowingKnifeAmount { one = 0, two = 1, three = 2, four = 3, five = 4, ten = 5 };

    std::string name;  // asset name
    engine::AssetRef<engine::Template> basePrefab;
    Helmet helmet = Helmet::none;
    FightStyle fightStyle = FightStyle::brawl;
    Shield shield = Shield::none;
    LeftHandWeapon leftHandWeapon = LeftHandWeapon::none;
    RightHandWeapon rightHandWeapon = RightHandWeapon::none;
    // Starts at one even though rightHandWeapon starts at none, so the amount alone doesn't tell
    // whether the fighter carries knives.
    ThrowingKnifeAmount throwingKnifeAmount = ThrowingKnifeAmount::one;

    // A member missing from this list is left out of what Write produces. The strings are the keys
    // in the data, so changing one breaks records already written with the old key.
    static void Fields(engine::FieldList<CharacterData>& f) {
        using C = CharacterData;
        f("name", &C::name)("basePrefab", &C::basePrefab)("helmet", &C::helmet)("fightStyle", &C::fightStyle)(
            "shield", &C::shield)("leftHandWeapon", &C::leftHandWeapon)("rightHandWeapon", &C::rightHandWeapon)(
            "throwingKnifeAmount", &C::throwingKnifeAmount);
    }
    // Passes the record's own name along with the record, so the reading helper can work on both.
    void Read(const engine::Json& j, engine::ReadContext& ctx) { ReadInlineOrFile(j, *this, ctx, name); }
    engine::Json Write() const { return engine::WriteFields(engine::FieldsOf<CharacterData>(), *this); }
};

/// The options that select a versus fighter.
struct VSPrefabOptions {
    // The defaults equal those of CharacterData, so untouched options describe the same kit as an
    // untouched character: a brawler with no helmet, no shield and empty hands.
    CharacterData::Helmet helmet = CharacterData::Helmet::none;
    CharacterData::Shield shield = CharacterData::Shield::none;
    CharacterData::LeftHandWeapon leftHandWeapon = CharacterData::LeftHandWeapon::none;
    CharacterData::RightHandWeapon rightHandWeapon = CharacterData::RightHandWeapon::none;
    CharacterData::FightStyle fightStyle = CharacterData::FightStyle::brawl;
    CharacterData::ThrowingKnifeAmount throwingKnifeAmount = CharacterData::ThrowingKnifeAmount::one;
};

// The specialisations stand after the class because its nested enums can't be named before it is
// defined.
template <>
struct engine::EnumNames<CharacterData::Helmet> {
    using T = CharacterData::Helmet;
    static constexpr EnumName<T> names[] = {{T::none, "none"}, {T::oneHit, "oneHit"}, {T::twoHit, "twoHit"}};
};
template <>
struct engine::EnumNames<CharacterData::FightStyle> {
    using T = CharacterData::FightStyle;
    static constexpr EnumName<T> names[] = {
        {T::brawl, "brawl"}, {T::cuffed, "cuffed"}, {T::bossBrawl, "bossBrawl"}, {T::midBoss, "midBoss"}};
};
template <>
struct engine::EnumNames<CharacterData::Shield> {
    using T = CharacterData::Shield;
    static constexpr EnumName<T> names[] = {{T::none, "none"}, {T::wood, "wood"}, {T::metal, "metal"}};
};
template <>
struct engine::EnumNames<CharacterData::LeftHandWeapon> {
    using T = CharacterData::LeftHandWeapon;
    static constexpr EnumName<T> names[] = {{T::none, "none"}, {T::glove, "glove"}, {T::bat, "bat"}};
};
template <>
struct engine::EnumNames<CharacterData::RightHandWeapon> {
    using T = CharacterData::RightHandWeapon;
    static constexpr EnumName<T> names[] = {{T::none, "none"}, {T::throwingKnife, "throwingKnife"}, {T::gun, "gun"}};
};
template <>
struct engine::EnumNames<CharacterData::ThrowingKnifeAmount> {
    using T = CharacterData::ThrowingKnifeAmount;
    static constexpr EnumName<T> names[] = {{T::one, "one"},   {T::two, "two"}, {T::three, "three"},
                                            {T::four, "four"}, {T::five, "five"}, {T::ten, "ten"}};
};
