#pragma once
// The AI's input source and its senses. Behaviour-tree tasks press and release the two virtual
// buttons; each frame, before the trees step (lower update order), this component re-targets
// the closest enemy and watches it for four threats (an attack, coming too close, a charged
// block breaker, the splits), raising one flag per new threat until CanAndShouldRespond judges
// it. The move primitives turn an intention into the press pattern of the two buttons; each is
// called once per tree step and makes at most one change per button.
//
// Sides: defense is behind the own fighter and offense in front of it, judged from its
// facingRight; the opponent is taken to face the other way.
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/ai/AiRangesData.h"
#include "game/control/PhysInput.h"

class ControllerBase;
class HumanidController;
namespace engine {
class Animator;
class Transform;
}

class AiInput : public PhysInput {
public:
    enum class Respones { Attack = 0, TooClose = 1, Breaker = 2, Splits = 3 };
    enum class RangeObjects { opponent = 0 };
    enum class Targets { opponent = 0, self = 1 };
    enum class Ranges {
        breakerThreatInteruptAttack = 0,
        opponentBreakerAttack = 1,
        distance = 2,
        splitsStrike = 3,
        spikesBuffer = 4,
        spikesDashBuffer = 5,
    };
    enum class ArenaObjects {
        defenseWall = 0,
        offenseWall = 1,
        defenseWallPlusBuffer = 2,
        offenseWallPlusBuffer = 3,
        defenseSpikes = 4,
    };
    enum class MoveSpeed { normal = 0, quick = 1 };
    enum class BeforeOrAfter { Before = 0, After = 1 };

    bool offenseDown = false;
    bool defenseDown = false;
    engine::Handle<ControllerBase> targetController;  // the closest enemy
    engine::Handle<engine::Rigidbody> targetRoot;     // its root limb
    engine::Handle<HumanidController> controller;     // own fighter, found on first use
    engine::Handle<engine::Camera> myCamera;          // the main camera, found on first use
    float edgeBuffer = 0;  // 0: the combat tuning's, copied on first use
    bool detectNewAttack = true;
    bool doAttackCheck = false;
    bool detectNewTooClose = true;
    bool doTooCloseCheck = false;
    float tooCloseRange = 0;   // x distance at or under which the opponent is too close
    float tooCloseBuffer = 0;  // extra distance it must leave before the detector re-arms
    bool detectNewBreaker = true;
    bool doBreakerCheck = false;
    float breakerThreatDoubleDownTime = 0;  // seconds in "Defense Double Down" before it counts
    float breakerThreatTimer = 0;
    bool detectNewSplits = true;
    bool doSplitsCheck = false;
    float splitsThresholdTime = 0;  // seconds in "Both Down" before it counts
    float splitsThresholdTimer = 0;
    Respones response = Respones::Attack;  // the threat last chosen for an answer
    bool canRespond = true;
    bool canTooCloseRespond = true;  // cleared by Attack during a double-tap strike
    float waitTime = 0;              // countdown between dashes of the quick moves
    bool isChained = false;
    float chainLength = 3;  // horizontal reach from the chain's anchor
    engine::Handle<engine::Object> chainAttachment;
    float chainedAttackRangeBuffer = 0;
    engine::AssetRef<AiRangesData> rangesData;
    float updateTargetControllerAndRootTime = 0.5f;  // seconds between re-targets
    float updateTargetControllerAndRootCount = 0;
    float notGroundedTimeoutTime = 0;  // seconds Attack waits for an airborne fighter to land
    bool aiFightDataInitialized = false;

    static void Fields(engine::FieldList<AiInput>& f);
    /// Rejects a missing ranges record and negative times and distances.
    void CheckAuthored(engine::ReadContext& ctx) const;

    // --- PhysInput ---------------------------------------------------------------------------
    bool isOffenseDown() override { return offenseDown; }
    bool isDefenseDown() override { return defenseDown; }
    void Init() override {}

    // --- Properties --------------------------------------------------------------------------
    HumanidController* Controller();
    engine::Transform* RootTransform();
    ControllerBase* TargetController();
    engine::Transform* TargetRootTransform();
    engine::Camera* Camera();
    float EdgeBuffer();
    float BreakerThreatInteruptAttackRange() const { return RangesRecord().breakerThreatInteruptAttackRange; }
    float OpponentBreakerAttackRange() const { return RangesRecord().opponentBreakerAttackRange; }
    const engine::AnimationCurve& OpponentBreakerAttackRangeCurve() const { return RangesRecord().opponentBreakerAttackRangeCurve; }
    float SplitsStrikeRange() const { return RangesRecord().splitsStrikeRange; }
    float WallBuffer() const { return RangesRecord().wallBuffer; }
    float SpikesBuffer() const { return RangesRecord().spikesBuffer; }
    float SpikesDashBackBuffer() const { return RangesRecord().spikesDashBackBuffer; }

    // --- Queries -----------------------------------------------------------------------------
    void GetTargetControllerAndRoot();
    bool IsOpponentAnimationNamed(std::string_view animName);
    bool IsMyAnimationNamed(std::string_view animName);
    /// The own layer-0 state, "" without an animator.
    const std::string& MyState();
    bool IsOpponentThreatningBreaker();
    bool IsOpponentHoldingKnife();
    bool ShouldGetKnifeFromPouch();
    bool IsOpponentBatArmBreaker();
    static bool WithinRange(const engine::Transform& myTransform, const engine::Transform& targetTransform, float range);
    /// How far the own root stands inside `camera`'s view from the edge behind the fighter:
    /// the right edge for a fighter facing left, the left edge for one facing right.
    float DistanceFromEdgeBehind(const engine::Camera& camera);
    /// Closer than EdgeBuffer to the edge behind the fighter. A fighter can only walk back on
    /// screen by going forward, so the edge in front of it never counts: a fighter facing right
    /// at the right edge "walking in" would push on into the wall for ever.
    bool IsPastEdgeBuffer();
    bool ShouldRespondToAttack();
    bool HasSpikes();
    float GetDistanceToWall(Targets target, ArenaObjects wall);
    bool IsTooCloseToSpikes();
    bool IsTooCloseToSpikesToDashBack();
    bool IsOpponentTooClose();
    bool IsOpponentWithinTooCloseBuffer();
    bool IsWithinRange(RangeObjects rangeObject, Ranges targetRange, float rangeDistance);
    bool IsWithinRange(float objectWithinX, RangeObjects rangeObject, Ranges targetRange, float rangeDistance);
    bool IsArenaObjectWithinRange(ArenaObjects arenaObject, RangeObjects rangeObject, Ranges targetRange,
                                  float rangeDistance);
    float GetOpponentBreakerAttackRange();
    bool IsTargetAnimPlayingAndTime(Targets target, std::string_view animName, float time, BeforeOrAfter beforeOrAfter);
    bool isInChainLimit();
    /// x distance between the two roots; a large value without a target.
    float OpponentDistanceX();
    /// 2D distance between the two roots; a large value without a target.
    float OpponentDistance();

    // --- Move primitives ---------------------------------------------------------------------
    void MoveForwardNormal();
    void MoveForwardQuick(float waitBetweenDashes);
    bool StopForwardMovement(bool doCancel);
    void MoveBackNormal();
    void MoveBackQuick(float waitBetweenDashes);
    bool StopBackMovement(bool doCancel);
    void DoSplits();
    bool StopSplits();
    /// Half the AI double-tap window: the quick moves' second tap waits until the timer is below it.
    static float HalfAiDoubleDownBuffer();

    /// Fills the blackboard with the current difficulty's chances, once per fighter.
    void InitializeFightData();

    /// "Brawler - Full" gives "Brawler Full": the first two parts of a tree name split at " - "
    /// (empty parts dropped), joined with one space; "" when there are fewer than two.
    static std::string ChanceToAttackKey(std::string_view graphName);

    /// The per-frame detectors.
    void Update() override;

private:
    const AiRangesData& RangesRecord() const;
    float OwnX();
    float TargetX();
    bool FacingRight();
    engine::Animator* TargetAnimator();
    void UpdateAttackDetector();
    void UpdateTooCloseDetector();
    void UpdateBreakerDetector(float dt);
    void UpdateSplitsDetector(float dt);
    float SpikeEdgeBehind(float inset);
    /// The quick moves of the original move set: a double tap of `tapped` (its second tap once
    /// half the window has passed), `other` released, a pause between dashes.
    void DashTap(bool& tapped, bool& other, float timer, std::string_view dashState, float waitBetweenDashes);
    void MoveBackQuickV2();
};

template <>
struct engine::EnumNames<AiInput::Respones> {
    using T = AiInput::Respones;
    static constexpr EnumName<T> names[] = {
        {T::Attack, "Attack"}, {T::TooClose, "TooClose"}, {T::Breaker, "Breaker"}, {T::Splits, "Splits"}};
};
template <>
struct engine::EnumNames<AiInput::RangeObjects> {
    using T = AiInput::RangeObjects;
    static constexpr EnumName<T> names[] = {{T::opponent, "opponent"}};
};
template <>
struct engine::EnumNames<AiInput::Targets> {
    using T = AiInput::Targets;
    static constexpr EnumName<T> names[] = {{T::opponent, "opponent"}, {T::self, "self"}};
};
template <>
struct engine::EnumNames<AiInput::Ranges> {
    using T = AiInput::Ranges;
    static constexpr EnumName<T> names[] = {{T::breakerThreatInteruptAttack, "breakerThreatInteruptAttack"},
                                            {T::opponentBreakerAttack, "opponentBreakerAttack"},
                                            {T::distance, "distance"},
                                            {T::splitsStrike, "splitsStrike"},
                                            {T::spikesBuffer, "spikesBuffer"},
                                            {T::spikesDashBuffer, "spikesDashBuffer"}};
};
template <>
struct engine::EnumNames<AiInput::ArenaObjects> {
    using T = AiInput::ArenaObjects;
    static constexpr EnumName<T> names[] = {{T::defenseWall, "defenseWall"},
                                            {T::offenseWall, "offenseWall"},
                                            {T::defenseWallPlusBuffer, "defenseWallPlusBuffer"},
                                            {T::offenseWallPlusBuffer, "offenseWallPlusBuffer"},
                                            {T::defenseSpikes, "defenseSpikes"}};
};
template <>
struct engine::EnumNames<AiInput::MoveSpeed> {
    using T = AiInput::MoveSpeed;
    static constexpr EnumName<T> names[] = {{T::normal, "normal"}, {T::quick, "quick"}};
};
template <>
struct engine::EnumNames<AiInput::BeforeOrAfter> {
    using T = AiInput::BeforeOrAfter;
    static constexpr EnumName<T> names[] = {{T::Before, "Before"}, {T::After, "After"}};
};
