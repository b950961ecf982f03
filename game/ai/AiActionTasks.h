#pragma once
// The AI's action tasks: each presses and releases the fighter's two virtual buttons over tree
// steps until it ends, always with success. Ending never cuts a step short, so the rest of that
// step's button logic still runs. Timing uses the node's elapsed game time.
//
// The "cancel" stops press the other button before releasing the held one, so the fighter's
// two-button rules never see a lone release (which would strike).
#include "engine/render/Camera.h"
#include "game/ai/AiTask.h"
#include "game/ai/StrikeParams.h"
#include "game/combat/CombatTypes.h"

class WaitRandom : public AiAction {
public:
    engine::BBParam<float> minTime, maxTime;
    int percentChanceToSkip = 0;
    float randTime = 0;
    static void Fields(engine::FieldList<WaitRandom>& f) {
        f("minTime", &WaitRandom::minTime)("maxTime", &WaitRandom::maxTime)("percentChanceToSkip",
                                                                              &WaitRandom::percentChanceToSkip);
    }

protected:
    void Begin() override;
    void Tick() override;
};

/// Holds the splits for splitsTime, or (splitsTime 0) for one random time drawn at the node's
/// first run and kept for every later run.
class DoSplits : public AiAction {
public:
    float splitsTime = 0;
    engine::BBParam<float> minTime, maxTime;
    float randTime = 0;
    static void Fields(engine::FieldList<DoSplits>& f) {
        f("splitsTime", &DoSplits::splitsTime)("minTime", &DoSplits::minTime)("maxTime", &DoSplits::maxTime);
    }

protected:
    void Begin() override;
    void Tick() override;

private:
    bool randTimeDrawn_ = false;  // bounds bound to the blackboard are known only at a start
};

class MoveDirectionRandTime : public AiAction {
public:
    bool doCancel = false;
    CombatTypes::Intent direction = CombatTypes::Intent::Offense;  // Offense forward, Defense back
    engine::BBParam<float> minTime, maxTime;
    float randTime = 0;
    static void Fields(engine::FieldList<MoveDirectionRandTime>& f) {
        f("doCancel", &MoveDirectionRandTime::doCancel)("direction", &MoveDirectionRandTime::direction)(
            "minTime", &MoveDirectionRandTime::minTime)("maxTime", &MoveDirectionRandTime::maxTime);
    }

protected:
    void Begin() override;
    void Tick() override;

private:
    void MoveBack();
    void MoveForward();
};

/// Backs off until out of the reach the opponent's active strike had when the node was set up.
class MoveOutOfEnemyAttackRange : public AiAction {
public:
    bool doCancel = false;
    float attackRange = 0;
    static void Fields(engine::FieldList<MoveOutOfEnemyAttackRange>& f) {
        f("doCancel", &MoveOutOfEnemyAttackRange::doCancel);
    }

protected:
    void Setup() override;
    void Tick() override;
};

/// Walks forward into the reach of one of the combat tuning's strikes.
class MoveToAttackRange : public AiAction {
public:
    bool doCancel = false;
    StrikeIndexParam strikeDataIndex;  // into the combat tuning's list
    float attackRange = 0;
    static void Fields(engine::FieldList<MoveToAttackRange>& f);

protected:
    void Begin() override;
    void Tick() override;
};

/// Keeps or leaves a range to the opponent; with untilInterupt it never ends on its own.
class MoveToRange : public AiAction {
public:
    enum class InOrOut { In = 0, Out = 1, InAndOut = 2 };
    InOrOut inOrOut = InOrOut::In;
    AiInput::RangeObjects rangeObject = AiInput::RangeObjects::opponent;
    AiInput::Ranges targetRange = AiInput::Ranges::breakerThreatInteruptAttack;
    AiInput::MoveSpeed speed = AiInput::MoveSpeed::normal;
    bool untilInterupt = false;
    float rangeDistance = 0;
    float waitBetweenDashes = 0;
    bool doInCancel = false;
    bool doOutCancel = false;
    InOrOut initialInOrOut = InOrOut::In;
    static void Fields(engine::FieldList<MoveToRange>& f);

protected:
    void Setup() override { initialInOrOut = inOrOut; }
    void Begin() override { inOrOut = initialInOrOut; }
    void Tick() override;

private:
    void MoveOut(bool inRange);
    void MoveIn(bool inRange);
};

/// Blocks while `ShouldKeepBlocking` holds; ResponseBlock and ResponseTooClose differ only there.
class BlockWhile : public AiAction {
protected:
    void Begin() override { ai().offenseDown = false; }
    void Tick() override;
    virtual bool ShouldKeepBlocking() = 0;
};

class ResponseBlock : public BlockWhile {
protected:
    bool ShouldKeepBlocking() override { return ai().ShouldRespondToAttack(); }
};

class ResponseTooClose : public BlockWhile {
protected:
    bool ShouldKeepBlocking() override { return ai().IsOpponentWithinTooCloseBuffer(); }
};

class ResponseDashBack : public AiAction {
public:
    float waitBetweenDashes = 0;
    static void Fields(engine::FieldList<ResponseDashBack>& f) {
        f("waitBetweenDashes", &ResponseDashBack::waitBetweenDashes);
    }

protected:
    void Begin() override { ai().offenseDown = false; }
    void Tick() override;
};

class ResponseSplits : public AiAction {
protected:
    void Begin() override { ai().offenseDown = ai().defenseDown = false; }
    void Tick() override;
};

/// Presses nothing: it runs while the opponent threatens a breaker.
class ResponseBreaker : public AiAction {
protected:
    void Tick() override {
        if (!ai().IsOpponentThreatningBreaker()) End();
    }
};

/// Brings a fighter near the right edge of the view back in: a rush of dashes close to the edge,
/// a walk a little further in.
class StayOnScreen : public AiAction {
public:
    bool doCancel = false;
    float waitBetweenDashes = 0;
    float waitTime = 0;
    engine::Handle<engine::Camera> camera;
    float edgeBuffer = 0, edgeBufferBuffer = 0, rushEdgeBuffer = 0;
    static void Fields(engine::FieldList<StayOnScreen>& f) {
        f("doCancel", &StayOnScreen::doCancel)("waitBetweenDashes", &StayOnScreen::waitBetweenDashes);
    }

protected:
    void Setup() override;
    void Tick() override;

private:
    void Rush();
    void WalkIn();
};

template <>
struct engine::EnumNames<MoveToRange::InOrOut> {
    using T = MoveToRange::InOrOut;
    static constexpr EnumName<T> names[] = {{T::In, "In"}, {T::Out, "Out"}, {T::InAndOut, "InAndOut"}};
};
