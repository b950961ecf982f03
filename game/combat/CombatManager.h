#pragma once
// The combat tuning read by fighters, AI and weapons: the strike lists, the strike layer masks
// of the two sides, the double-tap windows, the limp-limb time, force multipliers and the speed
// ranges of hit and wall sounds and dust. All authored; nothing writes it at run time. The first
// instance becomes `i`; a later one destroys its own object. Speeds are |vx| + |vy|.
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "game/combat/CombatTypes.h"
#include "game/combat/StrikeData.h"
#include "game/fighter/MovementForceRecords.h"

class CombatManager : public engine::Component, public CombatTypes {
public:
    static engine::Handle<CombatManager> i;

    float limpLimbTime = 0;  // seconds of game time a limb stays limp
    float limpLimbSpring = 0;
    float limpLimbDamper = 0;
    /// Indexed by CombatManager::Strikes; at least five entries.
    std::vector<StrikeData> strikeDatas;
    /// Strike indexes 10 and up address entry index - 10.
    std::vector<StrikeData> specialStrikeDatas;
    /// What the strikes of a fighter on layer "Physics 1" test; enemyStrikeLayerMask for the rest.
    engine::LayerMask playerStrikeLayerMask;
    engine::LayerMask enemyStrikeLayerMask;
    /// The default scripted forces; clip events address them by index, so their order is
    /// part of the clips.
    std::vector<ImpulseForceData> impulseForceDatas;
    std::vector<ActiveForceData> activeForceDatas;
    std::vector<StateForceData> stateForceDatas;
    std::vector<DuckForceData> duckForceDatas;
    bool respondToEdge = false;
    float edgeBuffer = 0, edgeBufferBuffer = 0, rushEdgeBuffer = 0;  // world units
    float knockedOutTorsoLimbForceMulti = 0;
    float knockedOutAllLimbForceMulti = 0;
    float minStrikeSoundPercent = 0, minStrikeVelocityForSound = 0, maxStrikeVelocityForSound = 0;
    float minWallSoundPercent = 0, minWallVelocityForSound = 0, maxWallVelocityForSound = 0;
    float humanidDoubleDownBuffer = 0;  // seconds of real time
    float aiDoubleDownBuffer = 0;
    float minWallDustSizePercent = 0, minWallVelocityForDust = 0, maxWallVelocityForDust = 0;
    float armorHitForceMulti = 0, armorHitRootForceMulti = 0;
    float knockoutForceMulti = 0;

    static void Fields(engine::FieldList<CombatManager>& f);
    /// Rejects too short a strike list and inverted speed ranges (they divide by their width).
    void CheckAuthored(engine::ReadContext& ctx) const;
    void Awake() override;
};
