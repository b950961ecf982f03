#pragma once
// Stand-ins until the arena objects land: the invisible barrier's forward flags and
// prevent-pass overrides as the loaded-level registry reads them, spikes as the builder
// registers them, and ice with the sizes the builder lifts spawn points by. The pieces act on
// nobody yet: no impaling, no sliding.
#include "engine/base/AnimationCurve.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/levels/ArenaObjectInterfaces.h"

class Impass : public engine::Component {
public:
    bool isTeamOneForwardImpass = false;
    bool isTeamTwoForwardImpass = false;
    bool doCustomPreventPassForce = false;
    float customPreventPassForce = 0;
    bool doCustomPreventPassBuffer = false;
    float customPreventPassBuffer = 0;
    bool doCustomPreventPassCurve = false;
    engine::AnimationCurve customPreventPassCurve;

    static void Fields(engine::FieldList<Impass>& f) {
        using I = Impass;
        f("isTeamOneForwardImpass", &I::isTeamOneForwardImpass)("isTeamTwoForwardImpass", &I::isTeamTwoForwardImpass)(
            "doCustomPreventPassForce", &I::doCustomPreventPassForce)("customPreventPassForce", &I::customPreventPassForce)(
            "doCustomPreventPassBuffer", &I::doCustomPreventPassBuffer)(
            "customPreventPassBuffer", &I::customPreventPassBuffer)("doCustomPreventPassCurve", &I::doCustomPreventPassCurve)(
            "customPreventPassCurve", &I::customPreventPassCurve);
    }
};

/// Turns to its side like any static piece: a left-facing one is mirrored in x.
class Spikes : public engine::Component, public IArenaObject {
public:
    HumanidTypes::FacingSide facing = HumanidTypes::FacingSide::Right;
    void SetupFacing(HumanidTypes::FacingSide facingSide) override;
    void Initialize(HumanidTypes::FacingSide facingSide) override { facing = facingSide; }
};

class Ice : public engine::Component, public IArenaObject {
public:
    enum class IceType { flat = 0, slopped = 1 };
    IceType iceType = IceType::flat;
    float iceHeight = 0;    // metres fighters stand higher on it
    float slopeHeight = 0;  // metres more at the slope's high end
    HumanidTypes::FacingSide facing = HumanidTypes::FacingSide::Right;
    bool beingDestroyed = false;

    static void Fields(engine::FieldList<Ice>& f) {
        f("iceType", &Ice::iceType)("iceHeight", &Ice::iceHeight)("slopeHeight", &Ice::slopeHeight);
    }
    bool slopped() const { return iceType == IceType::slopped; }
    void SetupFacing(HumanidTypes::FacingSide facingSide) override { facing = facingSide; }
    /// Sloped ice fits only a Medium arena: on any other it removes itself at once.
    void Initialize(HumanidTypes::FacingSide facingSide) override;
};

template <>
struct engine::EnumNames<Ice::IceType> {
    static constexpr EnumName<Ice::IceType> names[] = {{Ice::IceType::flat, "flat"}, {Ice::IceType::slopped, "slopped"}};
};
