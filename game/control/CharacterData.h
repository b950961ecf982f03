#pragma once
// A fighter type: a base fighter template plus a fight style and a kit of equipment kinds.
// Before a fighter is built, ApplyChangesToBase adds the kit's attachments and bone specs to the
// fresh instance's rig generator and, for the special styles, changes its animator controller,
// strikes, behaviour tree, movement and body proportions, all from CharacterCreationManager.
// The changes reach only the instance being built: its generator's specs are its own copies.
// Authored inline in a level slot or as the path of a file under content/data/characters/.
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Json.h"
#include "engine/scene/Template.h"
#include "game/levels/RecordFiles.h"

class GeneratorHumanid;

class CharacterData {
public:
    enum class Helmet { none = 0, oneHit = 1, twoHit = 2 };
    enum class VisionImpaired { none = 0, blindfold = 1 };
    enum class FightStyle { brawl = 0, cuffed = 1, bossBrawl = 2, midBoss = 3 };
    enum class ChainNeck { none = 0, backwards = 1, forwards = 2 };
    enum class ChainLeg { none = 0, backwards = 1 };
    enum class Belt { none = 0, black = 1 };
    enum class Headband { none = 0, black = 1 };
    enum class Shield { none = 0, wood = 1, metal = 2 };
    enum class LeftHandWeapon { none = 0, glove = 1, bat = 2 };
    enum class RightHandWeapon { none = 0, throwingKnife = 1, gun = 2 };
    enum class ThrowingKnifeAmount { one = 0, two = 1, three = 2, four = 3, five = 4, ten = 5 };

    std::string name;  // asset name
    engine::AssetRef<engine::Template> basePrefab;
    Helmet helmet = Helmet::none;
    VisionImpaired visionImpaired = VisionImpaired::none;
    FightStyle fightStyle = FightStyle::brawl;
    ChainNeck chainNeck = ChainNeck::none;
    ChainLeg chainLeg = ChainLeg::none;
    Belt belt = Belt::none;
    Headband headband = Headband::none;
    Shield shield = Shield::none;
    LeftHandWeapon leftHandWeapon = LeftHandWeapon::none;
    RightHandWeapon rightHandWeapon = RightHandWeapon::none;
    ThrowingKnifeAmount throwingKnifeAmount = ThrowingKnifeAmount::one;

    static void Fields(engine::FieldList<CharacterData>& f);
    void Read(const engine::Json& j, engine::ReadContext& ctx) { ReadInlineOrFile(j, *this, ctx, name); }
    engine::Json Write() const { return engine::WriteFields(engine::FieldsOf<CharacterData>(), *this); }

    /// The ten kit steps on the generator of the fighter being built (see the .cpp). A step
    /// whose bone spec, template or component is missing is logged and skipped.
    void ApplyChangesToBase(GeneratorHumanid& generatorHumanid, int team) const;
    /// Only the blind tree change (kept for tools; the build goes through ApplyChangesToBase).
    void SetBrawl(GeneratorHumanid& generatorHumanid) const;

    /// Same kit ignoring the right-hand weapon, the knife count and the template.
    bool Equals(const CharacterData* other) const;
    /// As Equals, but any two neck chains count as the same.
    bool EqualsWithNeckChainsNotDifferentiated(const CharacterData* other) const;
    /// The same kit except opposite neck chains: one half of a chained pair each.
    bool EqualExceptNeckChainDifferent(const CharacterData* other) const;
    bool ShowThrowingKnifeAmount() const { return rightHandWeapon == RightHandWeapon::throwingKnife; }

private:
    bool SameExceptNeckChain(const CharacterData& other) const;
};

template <>
struct engine::EnumNames<CharacterData::Helmet> {
    using T = CharacterData::Helmet;
    static constexpr EnumName<T> names[] = {{T::none, "none"}, {T::oneHit, "oneHit"}, {T::twoHit, "twoHit"}};
};
template <>
struct engine::EnumNames<CharacterData::VisionImpaired> {
    using T = CharacterData::VisionImpaired;
    static constexpr EnumName<T> names[] = {{T::none, "none"}, {T::blindfold, "blindfold"}};
};
template <>
struct engine::EnumNames<CharacterData::FightStyle> {
    using T = CharacterData::FightStyle;
    static constexpr EnumName<T> names[] = {
        {T::brawl, "brawl"}, {T::cuffed, "cuffed"}, {T::bossBrawl, "bossBrawl"}, {T::midBoss, "midBoss"}};
};
template <>
struct engine::EnumNames<CharacterData::ChainNeck> {
    using T = CharacterData::ChainNeck;
    static constexpr EnumName<T> names[] = {{T::none, "none"}, {T::backwards, "backwards"}, {T::forwards, "forwards"}};
};
template <>
struct engine::EnumNames<CharacterData::ChainLeg> {
    using T = CharacterData::ChainLeg;
    static constexpr EnumName<T> names[] = {{T::none, "none"}, {T::backwards, "backwards"}};
};
template <>
struct engine::EnumNames<CharacterData::Belt> {
    using T = CharacterData::Belt;
    static constexpr EnumName<T> names[] = {{T::none, "none"}, {T::black, "black"}};
};
template <>
struct engine::EnumNames<CharacterData::Headband> {
    using T = CharacterData::Headband;
    static constexpr EnumName<T> names[] = {{T::none, "none"}, {T::black, "black"}};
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
