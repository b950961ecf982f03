/*
 * Plays a fighter through two virtual buttons, offenseDown and defenseDown, and answers questions
 * about its opponent, the walls, the spikes and its chain. Update refreshes the cached target on a
 * timer and runs four detectors, each raising a check flag once per new threat for the tree's
 * conditions to consume. The move primitives advance a tap sequence by one step per call, so they
 * must be called again on each tick, and the stops return true once they are finished.
 * InitializeFightData copies the difficulty's chances to the tree's blackboard.
 */
#include "game/ai/AiInput.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/base/Log.h"
#include "engine/graph/BehaviourTreeOwner.h"
#include "engine/graph/BlackboardComponent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AiManager.h"
#include "game/combat/CombatManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/fighter/HumanidController.h"
#include "game/seams/ThrowingKnives.h"

namespace {
// Distance reported when a root is missing, so that tests against ordinary ranges fail.
constexpr float kFar = std::numeric_limits<float>::max();
// Used for both sides: to spot the opponent's threat and, in StopBackMovement, to tell whether the
// own fighter is still in such a state.
constexpr const char* kBreakerStates[] = {"Defense Double Down", "Defense Double Down Hold",
                                          "Defense Double Down Charge", "Defense Double Down Charge Release"};
// MyState returns a reference, so its fallback needs storage that outlives the call.
const std::string kNoState;

bool IsBreakerState(std::string_view state) {
    return std::find(std::begin(kBreakerStates), std::end(kBreakerStates), state) != std::end(kBreakerStates);
}
}  // namespace

void AiInput::Fields(engine::FieldList<AiInput>& f) {
    f("edgeBuffer", &AiInput::edgeBuffer)("tooCloseRange", &AiInput::tooCloseRange)(
        "tooCloseBuffer", &AiInput::tooCloseBuffer)("breakerThreatDoubleDownTime", &AiInput::breakerThreatDoubleDownTime)(
        "splitsThresholdTime", &AiInput::splitsThresholdTime)("canRespond", &AiInput::canRespond)(
        "chainLength", &AiInput::chainLength)("chainedAttackRangeBuffer", &AiInput::chainedAttackRangeBuffer)(
        "rangesData", &AiInput::rangesData)("updateTargetControllerAndRootTime", &AiInput::updateTargetControllerAndRootTime)(
        "notGroundedTimeoutTime", &AiInput::notGroundedTimeoutTime);
}

void AiInput::CheckAuthored(engine::ReadContext& ctx) const {
    if (!rangesData.Get()) {
        engine::PathStep step(ctx, "rangesData");
        ctx.Fail("an AI input needs its ranges record");
    }
    // Zero is allowed and means no delay: with splitsThresholdTime 0 the detector fires on the
    // first armed update that sees the splits.
    for (auto [name, value] : {std::pair{"tooCloseRange", tooCloseRange}, std::pair{"tooCloseBuffer", tooCloseBuffer},
                               std::pair{"breakerThreatDoubleDownTime", breakerThreatDoubleDownTime},
                               std::pair{"splitsThresholdTime", splitsThresholdTime},
                               std::pair{"notGroundedTimeoutTime", notGroundedTimeoutTime}}) {
        engine::PathStep step(ctx, name);
        if (value < 0) ctx.Fail("must not be negative");
    }
}

// --- Properties ---------------------------------------------------------------------------------

HumanidController* AiInput::Controller() {
    // Looked up on first use and again whenever the handle is empty. Methods that read the
    // controller field directly must have had a non-null result from here first.
    if (!controller) controller = GetComponent<HumanidController>();
    return controller.Get();
}

engine::Transform* AiInput::RootTransform() {
    HumanidController* own = Controller();
    // Positions are taken from the root rigidbody's transform, not from this component's own
    // object.
    engine::Rigidbody* body = own ? own->root.Get() : nullptr;
    return body ? &body->transform() : nullptr;
}

ControllerBase* AiInput::TargetController() {
    // An empty handle triggers a new search on each call, which also restarts the refresh
    // countdown in Update.
    if (!targetController) GetTargetControllerAndRoot();
    return targetController.Get();
}

engine::Transform* AiInput::TargetRootTransform() {
    if (!targetRoot) GetTargetControllerAndRoot();
    engine::Rigidbody* body = targetRoot.Get();
    return body ? &body->transform() : nullptr;
}

engine::Camera* AiInput::Camera() {
    if (!myCamera) myCamera = engine::Camera::Main(object().world());
    return myCamera.Get();
}

float AiInput::EdgeBuffer() {
    // 0 means not set: the manager's value is then copied once and kept, so later changes there
    // are not seen. Without a manager it stays 0 and is tried again next time.
    if (edgeBuffer == 0 && CombatManager::i) edgeBuffer = CombatManager::i->edgeBuffer;
    return edgeBuffer;
}

const AiRangesData& AiInput::RangesRecord() const {
    // A static default record lets callers read ranges without a null check, and the returned
    // reference stays valid.
    static const AiRangesData none;
    const AiRangesData* ranges = rangesData.Get();
    return ranges ? *ranges : none;
}

// --- Queries ------------------------------------------------------------------------------------

void AiInput::GetTargetControllerAndRoot() {
    // Restarted even when no enemy is found.
    updateTargetControllerAndRootCount = updateTargetControllerAndRootTime;
    HumanidController* own = Controller();
    ControllerBase* closest = own ? own->ClosestEnemyController() : nullptr;
    // Controller and root are replaced together so that both belong to the same fighter; with no
    // enemy both are cleared.
    targetController = closest;
    targetRoot = closest ? closest->root : nullptr;
}

engine::Animator* AiInput::TargetAnimator() {
    ControllerBase* target = TargetController();
    return target ? target->Animator() : nullptr;
}

bool AiInput::IsOpponentAnimationNamed(std::string_view animName) {
    engine::Animator* animator = TargetAnimator();
    return animator && animator->GetCurrentStateName() == animName;
}

const std::string& AiInput::MyState() {
    HumanidController* own = Controller();
    engine::Animator* animator = own ? own->Animator() : nullptr;
    return animator ? animator->GetCurrentStateName() : kNoState;
}

bool AiInput::IsMyAnimationNamed(std::string_view animName) { return MyState() == animName; }

bool AiInput::IsOpponentThreatningBreaker() {
    engine::Animator* animator = TargetAnimator();
    return animator && IsBreakerState(animator->GetCurrentStateName());
}

bool AiInput::IsOpponentHoldingKnife() {
    ControllerBase* target = TargetController();
    return target && target->hasThrowingKnifeInHand;
}

bool AiInput::ShouldGetKnifeFromPouch() {
    HumanidController* own = Controller();
    if (!own || !ThrowingKnives::HasThrowingKnife(*own) || own->hasThrowingKnifeInHand) return false;
    // No pouch count and a count of 0 both answer no.
    std::optional<int> knives = ThrowingKnives::PouchKnifeCount(*own);
    return knives && *knives > 0;
}

bool AiInput::IsOpponentBatArmBreaker() {
    ControllerBase* target = TargetController();
    return target && target->humanidType != ControllerBase::HumanidType::boss && target->hasBat;
}

bool AiInput::WithinRange(const engine::Transform& myTransform, const engine::Transform& targetTransform, float range) {
    engine::Vec3 a = myTransform.position(), b = targetTransform.position();
    // Height counts, depth does not, and the bound is inclusive.
    return std::hypot(a.x - b.x, a.y - b.y) <= range;
}

bool AiInput::IsPastEdgeBuffer() {
    engine::Camera* camera = Camera();
    // The root has to be checked here because OwnX returns 0 for a missing one, which would pass
    // for a real position.
    if (!CombatManager::i || !CombatManager::i->respondToEdge || !camera || !RootTransform()) return false;
    return DistanceFromEdgeBehind(*camera) < EdgeBuffer();
}

float AiInput::DistanceFromEdgeBehind(const engine::Camera& camera) {
    engine::Vec2 min, max;
    camera.OrthographicBounds(min, max);
    // In a view from -8 to 8, a fighter at x 2 gets 10 when facing right and 6 when facing left.
    // The result is negative once it is past that edge.
    return FacingRight() ? OwnX() - min.x : max.x - OwnX();
}

bool AiInput::ShouldRespondToAttack() {
    // Spikes take precedence: with them close behind, the block and dash responses stop even if
    // the opponent is still attacking.
    if (IsTooCloseToSpikes()) return false;
    ControllerBase* target = TargetController();
    return target && target->actionState == ControllerBase::ActionStates::Attacking;
}

bool AiInput::FacingRight() {
    HumanidController* own = Controller();
    // Without a controller it counts as facing right, so side-dependent queries still get an
    // answer.
    return !own || own->facingRight;
}

float AiInput::OwnX() {
    engine::Transform* t = RootTransform();
    return t ? t->position().x : 0;
}

float AiInput::TargetX() {
    engine::Transform* t = TargetRootTransform();
    return t ? t->position().x : 0;
}

float AiInput::OpponentDistanceX() {
    // Both roots are checked first, since OwnX and TargetX give 0 for a missing one and would make
    // the fighters seem close together.
    if (!RootTransform() || !TargetRootTransform()) return kFar;
    return std::fabs(OwnX() - TargetX());
}

float AiInput::OpponentDistance() {
    engine::Transform* own = RootTransform();
    engine::Transform* target = TargetRootTransform();
    if (!own || !target) return kFar;
    engine::Vec3 a = own->position(), b = target->position();
    // Includes height, unlike OpponentDistanceX: an opponent 3 across and 4 up is at 5 here and at
    // 3 there.
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool AiInput::HasSpikes() {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) return false;
    // Only spikes on the side behind the fighter count, so turning round can change the answer.
    return FacingRight() ? static_cast<bool>(registry->leftSpikes) : static_cast<bool>(registry->rightSpikes);
}

float AiInput::SpikeEdgeBehind(float inset) {
    using Wall = LoadedLevelManager::Wall;
    // Needs a level registry, so call it only after HasSpikes has returned true.
    return LoadedLevelManager::I()->GetSpikeEdge(FacingRight() ? Wall::left : Wall::right, inset);
}

float AiInput::GetDistanceToWall(Targets target, ArenaObjects wall) {
    using Wall = LoadedLevelManager::Wall;
    // Defense and offense sides are relative to the target, and the opponent is taken to face the
    // own fighter. When the own fighter faces right, its defense wall is the left one and the
    // opponent's is the right one.
    const float x = target == Targets::opponent ? TargetX() : OwnX();
    LoadedLevelManager* registry = LoadedLevelManager::I();
    const bool behindOwn = FacingRight();  // true: the left side is behind the own fighter
    const Wall ownBack = behindOwn ? Wall::left : Wall::right;
    const Wall ownFront = behindOwn ? Wall::right : Wall::left;
    // Without a level registry the result is the distance from x 0.
    if (!registry) return std::fabs(x);
    const bool self = target == Targets::self;
    switch (wall) {
        case ArenaObjects::defenseWall: return std::fabs(x - registry->GetWallEdge(self ? ownBack : ownFront, 0));
        case ArenaObjects::defenseSpikes: return std::fabs(x - registry->GetSpikeEdge(self ? ownBack : ownFront, 0));
        case ArenaObjects::offenseWall: return std::fabs(x - registry->GetWallEdge(self ? ownFront : ownBack, 0));
        default: return std::fabs(x);
    }
}

bool AiInput::IsTooCloseToSpikes() {
    // HasSpikes also ensures that a registry exists, so the distance is measured to a real spike
    // edge.
    return HasSpikes() && GetDistanceToWall(Targets::self, ArenaObjects::defenseSpikes) <= SpikesBuffer();
}

bool AiInput::IsTooCloseToSpikesToDashBack() {
    return HasSpikes() && GetDistanceToWall(Targets::self, ArenaObjects::defenseSpikes) <= SpikesDashBackBuffer();
}

bool AiInput::IsOpponentTooClose() { return !IsTooCloseToSpikes() && OpponentDistanceX() <= tooCloseRange; }

bool AiInput::IsOpponentWithinTooCloseBuffer() {
    return !IsTooCloseToSpikes() && OpponentDistanceX() <= tooCloseRange + tooCloseBuffer;
}

bool AiInput::IsWithinRange(RangeObjects rangeObject, Ranges targetRange, float rangeDistance) {
    return IsWithinRange(OwnX(), rangeObject, targetRange, rangeDistance);
}

// The RangeObjects argument is not used: the distance is always measured to the opponent's root,
// along x only.
bool AiInput::IsWithinRange(float objectWithinX, RangeObjects, Ranges targetRange, float rangeDistance) {
    if (!TargetRootTransform()) return false;
    // rangeDistance applies only when targetRange is none of the three named ranges below.
    float range = rangeDistance;
    switch (targetRange) {
        case Ranges::breakerThreatInteruptAttack: range = BreakerThreatInteruptAttackRange(); break;
        case Ranges::opponentBreakerAttack: range = GetOpponentBreakerAttackRange(); break;
        case Ranges::splitsStrike: range = SplitsStrikeRange(); break;
        default: break;
    }
    return std::fabs(objectWithinX - TargetX()) <= range;
}

bool AiInput::IsArenaObjectWithinRange(ArenaObjects arenaObject, RangeObjects rangeObject, Ranges targetRange,
                                       float rangeDistance) {
    using Wall = LoadedLevelManager::Wall;
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) return false;
    const Wall back = FacingRight() ? Wall::left : Wall::right;
    const Wall front = FacingRight() ? Wall::right : Wall::left;
    float edge = 0;
    switch (arenaObject) {
        case ArenaObjects::defenseWall: edge = registry->GetWallEdge(back, 0); break;
        case ArenaObjects::offenseWall: edge = registry->GetWallEdge(front, 0); break;
        case ArenaObjects::defenseWallPlusBuffer: edge = registry->GetWallEdge(back, WallBuffer()); break;
        case ArenaObjects::offenseWallPlusBuffer: edge = registry->GetWallEdge(front, WallBuffer()); break;
        case ArenaObjects::defenseSpikes:
            // Has to come before SpikeEdgeBehind, which relies on the registry and on spikes being
            // there.
            if (!HasSpikes()) return false;
            edge = SpikeEdgeBehind(WallBuffer());
            break;
    }
    // The edge takes the place of the own x, so this asks whether the opponent, not the own
    // fighter, is within range of it.
    return IsWithinRange(edge, rangeObject, targetRange, rangeDistance);
}

float AiInput::GetOpponentBreakerAttackRange() {
    engine::Animator* animator = TargetAnimator();
    // During the release the reach follows a curve over the state's normalised time: a base range
    // of 4 with a curve value of 0.5 gives 2.
    if (animator && animator->GetCurrentStateName() == "Defense Double Down Charge Release")
        return OpponentBreakerAttackRange() * OpponentBreakerAttackRangeCurve().Evaluate(animator->GetCurrentNormalizedTime());
    return OpponentBreakerAttackRange();
}

bool AiInput::IsTargetAnimPlayingAndTime(Targets target, std::string_view animName, float time,
                                         BeforeOrAfter beforeOrAfter) {
    // Only the opponent is supported; asking about another target answers false. Passing this test
    // also means the animator used below exists.
    if (target != Targets::opponent || !IsOpponentAnimationNamed(animName)) return false;
    const float t = TargetAnimator()->GetCurrentNormalizedTime();
    // Both comparisons are strict, so at exactly the given time neither Before nor After holds.
    return beforeOrAfter == BeforeOrAfter::Before ? t < time : t > time;
}

bool AiInput::isInChainLimit() {
    engine::Object* anchor = chainAttachment.Get();
    // True means there is still room to move forward, so an unchained fighter always passes.
    if (!isChained || !anchor) return true;
    const float anchorX = anchor->transform().position().x;
    // With the anchor at x 0 and chainLength 3, a fighter facing right passes at 2.9 and fails at
    // 3; facing left, the limit is -3.
    return FacingRight() ? OwnX() < anchorX + chainLength : OwnX() > anchorX - chainLength;
}

// --- Move primitives ----------------------------------------------------------------------------

float AiInput::HalfAiDoubleDownBuffer() { return CombatManager::i ? 0.5f * CombatManager::i->aiDoubleDownBuffer : 0; }

void AiInput::MoveForwardNormal() {
    defenseDown = false;
    // Once the walk state plays, the button stays as it is, which keeps the walk going.
    if (IsMyAnimationNamed("Offense Down")) return;
    // A button held without the walk state is released so that a later call can press it afresh.
    // That press waits for the double-tap timer to reach 0, so that it is not taken as the second
    // tap of a dash.
    if (offenseDown) offenseDown = false;
    else if (Controller() && controller->offenseDoubleDownTime == 0) offenseDown = true;
}

void AiInput::MoveForwardQuick(float waitBetweenDashes) {
    if (Controller()) DashTap(offenseDown, defenseDown, controller->offenseDoubleDownTime, "Offense Double Down", waitBetweenDashes);
}

// Shared by both dash directions: tapped is the button that is double-tapped and other is the one
// kept up. Both are references to the real button fields.
void AiInput::DashTap(bool& tapped, bool& other, float timer, std::string_view dashState, float waitBetweenDashes) {
    // While the dash plays the button is released for the next tap, and the pause does not count
    // down.
    if (IsMyAnimationNamed(dashState)) {
        tapped = false;
        return;
    }
    waitTime = std::max(0.f, waitTime - engine::Time::deltaTime());
    other = false;
    if (waitTime > 0) return;
    if (timer > 0) {
        if (tapped) {
            // The first tap has to be released before the second can register.
            tapped = false;
        } else if (timer < HalfAiDoubleDownBuffer()) {
            // The second tap waits until the timer is below half of aiDoubleDownBuffer: with a
            // buffer of 0.3, a timer of 0.2 still waits and 0.1 presses. The pause before the next
            // dash starts with this press.
            tapped = true;
            waitTime = waitBetweenDashes;
        }
    } else {
        // With no double tap under way, press and release alternate until the timer starts.
        tapped = !tapped;
    }
}

bool AiInput::StopForwardMovement(bool doCancel) {
    // Clears the pause left by a dash, so the next one can start at once.
    waitTime = 0;
    // With cancel, a held offense button takes two calls: the first swaps it for defense and
    // returns false, the second finds offense up, releases defense and returns true. Without
    // cancel defense is left alone.
    if (!doCancel || !offenseDown) {
        if (doCancel) defenseDown = false;
        offenseDown = false;
        return true;
    }
    if (defenseDown) return false;
    // Pressing defense before the release keeps the lone release from firing a punch.
    defenseDown = true;
    offenseDown = false;
    return false;
}

void AiInput::MoveBackNormal() {
    offenseDown = false;
    if (IsMyAnimationNamed("Defense Down") || !Controller()) return;
    if (defenseDown) {
        // Held defense is let go only when previousDefenseDouble is set; otherwise it stays down
        // until the backward state plays.
        if (controller->previousDefenseDouble) defenseDown = false;
    } else if (controller->defenseDoubleDownTime == 0) {
        defenseDown = true;
    }
}

void AiInput::MoveBackQuick(float waitBetweenDashes) {
    HumanidController* own = Controller();
    if (!own) return;
    // The v2 move set has its own button sequence, which ignores waitBetweenDashes.
    if (own->InputMoveSet() == ControllerBase::InputMoveSets::v2) MoveBackQuickV2();
    else DashTap(defenseDown, offenseDown, own->defenseDoubleDownTime, "Defense Double Down", waitBetweenDashes);
}

void AiInput::MoveBackQuickV2() {
    const std::string& state = MyState();
    if (state == "Defense Double Down Charge") {
        // Swaps defense for offense once; later calls in this state find defense up and change
        // nothing.
        if (defenseDown) {
            offenseDown = true;
            defenseDown = false;
        }
        return;
    }
    // Unlike DashTap, this leaves the button as it is while the state plays.
    if (state == "Defense Double Down") return;
    // Read without a check because MoveBackQuick has already made sure the controller exists.
    const float timer = controller->defenseDoubleDownTime;
    if (timer > 0) {
        if (defenseDown) defenseDown = false;
        else if (timer < HalfAiDoubleDownBuffer()) defenseDown = true;
    } else if (state != "Defense Double Down Hold") {
        defenseDown = !defenseDown;
    }
}

bool AiInput::StopBackMovement(bool doCancel) {
    if (doCancel) {
        const std::string& state = MyState();
        // In a breaker state defense is swapped for offense once, then later calls wait for the
        // state to end.
        if (IsBreakerState(state)) {
            if (defenseDown) {
                offenseDown = true;
                defenseDown = false;
            }
            return false;
        }
        // Offense is released in a call of its own, so its release is seen before the steps below.
        if (offenseDown) {
            offenseDown = false;
            return false;
        }
        // Defense is held for as long as this state plays; the first call after it releases
        // defense and reports the stop as done.
        if (state == "Offense Up") {
            defenseDown = true;
            return false;
        }
    }
    // Without cancel this is the only step, and the offense button is not touched.
    defenseDown = false;
    return true;
}

void AiInput::DoSplits() {
    if (IsMyAnimationNamed("Both Down")) return;
    // If just one button is held, both are released first, so that the next call presses the two
    // together.
    const bool press = !offenseDown && !defenseDown;
    offenseDown = defenseDown = press;
}

bool AiInput::StopSplits() {
    offenseDown = defenseDown = false;
    return true;
}

// --- Fight data ---------------------------------------------------------------------------------

std::string AiInput::ChanceToAttackKey(std::string_view graphName) {
    std::vector<std::string_view> parts;
    constexpr std::string_view kSeparator = " - ";
    while (true) {
        size_t at = graphName.find(kSeparator);
        // When no separator is left, this takes the whole remainder. Empty parts are dropped, so a
        // leading separator does no harm.
        std::string_view part = graphName.substr(0, at);
        if (!part.empty()) parts.push_back(part);
        // Must leave before remove_prefix, because adding to npos would wrap round.
        if (at == std::string_view::npos) break;
        graphName.remove_prefix(at + kSeparator.size());
    }
    if (parts.size() < 2) return {};
    // Only the first two parts count: "Brawler - Full - Night" gives "Brawler Full", while a name
    // with a single part gives no key.
    return std::string(parts[0]) + " " + std::string(parts[1]);
}

void AiInput::InitializeFightData() {
    if (aiFightDataInitialized) return;
    // Set before the checks below, so a failed attempt is not repeated. The tree owner and the
    // current fight data therefore have to be in place before the first call.
    aiFightDataInitialized = true;
    auto* owner = GetComponent<engine::BehaviourTreeOwner>();
    AiManager* manager = AiManager::I();
    const AiFightData* data = manager ? manager->CurrentFightData() : nullptr;
    if (!owner || !data) {
        engine::LogError("AiInput", "Error: blackboard or aiFightData null");
        return;
    }
    engine::Blackboard& board = owner->blackboard();
    board.Set("_attackResponseChance", data->attackResponseChance);
    board.Set("_tooCloseResponseChance", data->tooCloseResponseChance);
    board.Set("_breakerResponseChance", data->breakerResponseChance);
    board.Set("_splitsResponseChance", data->splitsResponseChance);

    const std::string graphName = owner->current() ? owner->current()->name : std::string();
    const std::string key = ChanceToAttackKey(graphName);
    const int* chance = data->chanceToAttack.Find(key);
    if (!chance)
        engine::LogWarning("AiInput", object().Path(), ": tree \"", graphName, "\" names no chanceToAttack kind (key \"",
                           key, "\"); attacking always");
    // A tree without a matching kind gets 100, the same value AiFightData gives its own kinds by
    // default.
    board.Set("_chanceToAttack", chance ? *chance : 100);
}

// --- Detectors ----------------------------------------------------------------------------------

void AiInput::Update() {
    HumanidController* own = Controller();
    if (!own || !own->hasEnemies) return;
    const float dt = engine::Time::deltaTime();
    updateTargetControllerAndRootCount -= dt;
    if (updateTargetControllerAndRootCount < 0) GetTargetControllerAndRoot();
    // The detectors rely on this check, as the attack detector uses targetController directly.
    // Without a target they pause and keep their flags and timers.
    if (!targetController || !targetRoot) return;
    UpdateAttackDetector();
    UpdateTooCloseDetector();
    UpdateBreakerDetector(dt);
    UpdateSplitsDetector(dt);
}

void AiInput::UpdateAttackDetector() {
    const bool attacking = targetController->actionState == ControllerBase::ActionStates::Attacking;
    // Fires once when an attack begins and is armed again only after the opponent leaves the
    // Attacking state, so attacks that follow without a gap count as one.
    if (detectNewAttack && attacking) {
        detectNewAttack = false;
        doAttackCheck = true;
    } else if (!detectNewAttack && !attacking) {
        detectNewAttack = true;
    }
}

void AiInput::UpdateTooCloseDetector() {
    if (detectNewTooClose) {
        // Fires at tooCloseRange but is armed again only beyond the added buffer. With range 2 and
        // buffer 0.5, it fires at 2 and needs more than 2.5 before it can fire again, so small
        // steps around 2 do not repeat it.
        if (IsOpponentTooClose()) {
            detectNewTooClose = false;
            doTooCloseCheck = true;
        }
    } else if (!IsOpponentWithinTooCloseBuffer()) {
        detectNewTooClose = true;
    }
}

void AiInput::UpdateBreakerDetector(float dt) {
    if (!detectNewBreaker) {
        // Armed again once the opponent is out of all the breaker states, so going from one to the
        // next is a single threat.
        detectNewBreaker = !IsOpponentThreatningBreaker();
        return;
    }
    // The timer runs down only in this one state and is refilled in any other. With a threshold of
    // 0.5 and updates of 0.25, the check is raised on the second update in the state.
    breakerThreatTimer = IsOpponentAnimationNamed("Defense Double Down") ? std::max(0.f, breakerThreatTimer - dt)
                                                                         : breakerThreatDoubleDownTime;
    if (breakerThreatTimer == 0 && IsOpponentThreatningBreaker()) {
        detectNewBreaker = false;
        doBreakerCheck = true;
    }
}

void AiInput::UpdateSplitsDetector(float dt) {
    const bool splits = IsOpponentAnimationNamed("Both Down");
    if (!detectNewSplits) {
        // Armed again when the splits end, so one long hold raises a single check.
        detectNewSplits = !splits;
        return;
    }
    if (!splits) {
        // Leaving the state early refills the timer, so short splits do not add up.
        splitsThresholdTimer = splitsThresholdTime;
        return;
    }
    splitsThresholdTimer = std::max(0.f, splitsThresholdTimer - dt);
    // The clamp above ends at exactly 0, which makes this equality test reliable.
    if (splitsThresholdTimer == 0) {
        detectNewSplits = false;
        doSplitsCheck = true;
    }
}
