#pragma once
// The AI's condition tasks: questions about the fight, answered through the agent's AiInput.
// CanAndShouldRespond consumes the threat flags it examines, which is safe because a tree
// checks a condition at most once per tick.
#include <string>
#include <vector>

#include "game/ai/AiTask.h"

class CanAndShouldRespond : public AiCondition {
public:
    engine::BBParam<int> attackResponseChance, tooCloseResponseChance, breakerResponseChance, splitsResponseChance;
    static void Fields(engine::FieldList<CanAndShouldRespond>& f);

protected:
    bool Ask() override;

private:
    /// Consumes `flag` when raised; answers `kind` when a draw in [0, 100) falls below `chance`.
    bool TryRespond(bool& flag, int chance, AiInput::Respones kind);
};

class ShouldGetKnifeFromPouch : public AiCondition {
protected:
    bool Ask() override { return ai().ShouldGetKnifeFromPouch(); }
};

class IsOpponentBatArmBreaker : public AiCondition {
protected:
    bool Ask() override { return ai().IsOpponentBatArmBreaker(); }
};

class IsOpponentThreatningBreaker : public AiCondition {
protected:
    bool Ask() override { return ai().IsOpponentThreatningBreaker(); }
};

class IsPastScreenBuffer : public AiCondition {
protected:
    bool Ask() override { return ai().IsPastEdgeBuffer(); }
};

/// With range distance, spikesBuffer or spikesDashBuffer the range is 0: true only at the same x.
class IsArenaObjectRangeTo : public AiCondition {
public:
    AiInput::ArenaObjects arenaObject = AiInput::ArenaObjects::defenseWall;
    AiInput::RangeObjects rangeObject = AiInput::RangeObjects::opponent;
    AiInput::Ranges range = AiInput::Ranges::breakerThreatInteruptAttack;
    static void Fields(engine::FieldList<IsArenaObjectRangeTo>& f) {
        f("arenaObject", &IsArenaObjectRangeTo::arenaObject)("rangeObject", &IsArenaObjectRangeTo::rangeObject)(
            "range", &IsArenaObjectRangeTo::range);
    }

protected:
    bool Ask() override { return ai().IsArenaObjectWithinRange(arenaObject, rangeObject, range, 0); }
};

/// x distance between the two roots against a named range; the same range-0 caveat as above.
class IsRangeTo : public AiCondition {
public:
    AiInput::RangeObjects rangeObject = AiInput::RangeObjects::opponent;
    AiInput::Ranges range = AiInput::Ranges::breakerThreatInteruptAttack;
    static void Fields(engine::FieldList<IsRangeTo>& f) {
        f("rangeObject", &IsRangeTo::rangeObject)("range", &IsRangeTo::range);
    }

protected:
    bool Ask() override { return ai().IsWithinRange(rangeObject, range, 0); }
};

class IsOpponentAnimNamed : public AiCondition {
public:
    std::vector<std::string> animName;
    static void Fields(engine::FieldList<IsOpponentAnimNamed>& f) { f("animName", &IsOpponentAnimNamed::animName); }

protected:
    bool Ask() override;
};

/// Holding a knife, then true with chance probability / maxValue.
class IsOpponentHoldingKnife : public AiCondition {
public:
    engine::BBParam<float> probability{0.5f};
    engine::BBParam<float> maxValue{1.f};
    static void Fields(engine::FieldList<IsOpponentHoldingKnife>& f) {
        f("probability", &IsOpponentHoldingKnife::probability)("maxValue", &IsOpponentHoldingKnife::maxValue);
    }

protected:
    bool Ask() override;
};

class IsTargetAnimPlayingAndTime : public AiCondition {
public:
    AiInput::Targets target = AiInput::Targets::opponent;
    std::string animName;
    float time = 0;  // normalised state time
    AiInput::BeforeOrAfter beforeOrAfter = AiInput::BeforeOrAfter::Before;
    static void Fields(engine::FieldList<IsTargetAnimPlayingAndTime>& f) {
        f("target", &IsTargetAnimPlayingAndTime::target)("animName", &IsTargetAnimPlayingAndTime::animName)(
            "time", &IsTargetAnimPlayingAndTime::time)("beforeOrAfter", &IsTargetAnimPlayingAndTime::beforeOrAfter);
    }

protected:
    bool Ask() override { return ai().IsTargetAnimPlayingAndTime(target, animName, time, beforeOrAfter); }
};
