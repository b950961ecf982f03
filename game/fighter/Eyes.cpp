/*
 * Runs a fighter's pair of eyes: their look by eye type, their damage pictures, blinking,
 * reactions to hits, and where the pupils point. Awake caches the parts that the other methods
 * use, and Start applies the eye type, then the damage sheets, then queues the first blink.
 * Reactions play named animator states and set the flags lookAway and impaled, which Update reads
 * each frame when it places the pupils and which Setup clears. Delayed steps run as tweens held in
 * three handles, so a newer reaction can cancel an older one's pending step.
 */
#include "game/fighter/Eyes.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Utils.h"
#include "game/fighter/HumanidController.h"
#include "game/fighter/SpriteSwaper.h"

namespace {
// The index into this array is the eye index used by the per-eye arrays here, so kLeft and kRight
// must keep matching its order.
constexpr const char* kEyeNames[2] = {"LeftEye", "RightEye"};
constexpr int kLeft = 0, kRight = 1;

// Keeps the object's own z, so moving an eye part does not change its depth.
void SetLocalXY(engine::Object* o, float x, float y) {
    if (!o) return;
    engine::Vec3 p = o->transform().localPosition();
    o->transform().SetLocalPosition({x, y, p.z});
}
void SetLocalX(engine::Object* o, float x) {
    if (o) SetLocalXY(o, x, o->transform().localPosition().y);
}
void SetScaleXY(engine::Object* o, float x, float y) {
    if (!o) return;
    o->transform().SetLocalScale({x, y, o->transform().localScale().z});
}
engine::SpriteRenderer* RendererOf(engine::Object* o) { return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr; }
// Toggles instead of setting, so applying the same eye type twice would undo the mirroring.
void ToggleFlip(engine::Object* o) {
    if (auto* r = RendererOf(o)) r->flipX = !r->flipX;
}
void ShowSprite(engine::Object* o, const engine::SpriteRef& sprite) {
    if (auto* r = RendererOf(o)) r->sprite = sprite;
}
}  // namespace

void Eyes::Fields(engine::FieldList<Eyes>& f) {
    using E = Eyes;
    f.Inherit<AttachementBase>();
    f("normalPupilBoundry", &E::normalPupilBoundry)("punchedPupilBoundry", &E::punchedPupilBoundry)(
        "blinkMinTime", &E::blinkMinTime)("blinkMaxTime", &E::blinkMaxTime)(
        "secondBlinkDelayMinTime", &E::secondBlinkDelayMinTime)("secondBlinkDelayMaxTime", &E::secondBlinkDelayMaxTime)(
        "secondPunchedDelay", &E::secondPunchedDelay)("punchedToKnockedTime", &E::punchedToKnockedTime)(
        "updateLookTargetTime", &E::updateLookTargetTime)("deadEyePupil", &E::deadEyePupil)("lovePupil", &E::lovePupil)(
        "loveEyeBallColor", &E::loveEyeBallColor)("impaledPupil", &E::impaledPupil)(
        "impaledLovePupil", &E::impaledLovePupil)("impaledPupilShiftAmount", &E::impaledPupilShiftAmount);
}

void Eyes::Methods(engine::MethodList<Eyes>& m) {
    m("BlinkOpen", &Eyes::BlinkOpen)("ForceBothBlink", &Eyes::ForceBothBlink)(
        "ForceBothSquint", &Eyes::ForceBothSquint);
}

// --- Life cycle -------------------------------------------------------------------------------

engine::Object* Eyes::EyePart(int eye, const char* part) const {
    // Builds a path such as "LeftEye/Pupil". Callers handle a missing part, so an eye may lack
    // some of them.
    return object().FindChild(std::string(kEyeNames[eye]) + "/" + part);
}

void Eyes::Awake() {
    for (int i = 0; i < 2; ++i) {
        pupils[i] = EyePart(i, "Pupil");
        eyeBalls[i] = EyePart(i, "EyeBall");
        engine::Object* mask = EyePart(i, "Mask");
        masks[i] = mask ? mask->GetComponent<engine::SpriteMask>() : nullptr;
        eyeBallSprites[i] = RendererOf(eyeBalls[i].Get());
        animators[i] = eyeBalls[i] ? eyeBalls[i]->GetComponent<engine::Animator>() : nullptr;
    }
    GetHumanidController();
}

// Looked up on demand and again as long as the handle is empty, so it also works for calls that
// come before Awake. Callers must still handle null when no fighter is above.
HumanidController* Eyes::GetHumanidController() {
    if (!humanidController_) humanidController_ = GetComponentInParent<HumanidController>();
    return humanidController_.Get();
}

const std::array<std::vector<engine::Handle<SpriteSwaper>>, 2>& Eyes::SpriteSwapers() {
    // Collected once and kept; a swaper added below an eye later is not picked up. FollowMasks
    // relies on the order, as it asks the first one of each eye.
    if (!swapersCollected_) {
        for (int i = 0; i < 2; ++i)
            if (engine::Object* eye = object().FindChild(kEyeNames[i]))
                for (SpriteSwaper* s : eye->GetComponentsInChildren<SpriteSwaper>(true)) spriteSwapers_[i].push_back(s);
        swapersCollected_ = true;
    }
    return spriteSwapers_;
}

void Eyes::Start() {
    // An attachment that follows its limb has parentTransform set; one built as the limb's child
    // falls back to its parent object. The limb's sprite colour is then copied to the eye backs,
    // so they match the head.
    engine::Object* limb = parentTransform ? parentTransform.Get() : object().parent();
    engine::Object* headSprite = limb ? limb->FindChild("Sprite") : nullptr;
    if (auto* head = RendererOf(headSprite))
        for (int i = 0; i < 2; ++i)
            if (auto* back = RendererOf(EyePart(i, "EyeBack"))) back->color = head->color;
    if (HumanidController* fighter = GetHumanidController()) eyeType = fighter->eyeType;
    // Must run before SetDamageLevel, which builds its sheet names from the prefix chosen here.
    SetupEyeType();
    SetDamageLevel();
    QueueBlink();
}

void Eyes::OnDestroy() {
    // The tween callbacks capture this, so none may stay pending once the component is gone.
    blinkTween.Kill();
    secondEyeTween.Kill();
    punchedToKnockedTween.Kill();
}

void Eyes::SetupFacing(HumanidTypes::FacingSide facingSide) {
    engine::Object* right = object().FindChild(kEyeNames[kRight]);
    if (!right) return;
    // Starting from the absolute value makes repeated calls harmless: a y of 0.2 or -0.2 becomes
    // -0.2 facing right and 0.2 otherwise.
    float y = std::abs(right->transform().localPosition().y);
    SetLocalXY(right, right->transform().localPosition().x, facingSide == HumanidTypes::FacingSide::Right ? -y : y);
}

// --- Eye type ---------------------------------------------------------------------------------

void Eyes::SetupEyeType() {
    // Without a fighter the eyes are laid out as for team one. Cases that don't call limits keep
    // the authored pupil boundaries, and f makes the sideways offsets depend on the team.
    HumanidController* fighter = GetHumanidController();
    bool teamOne = !fighter || fighter->team == 1;
    auto f = [&](float v) { return Quor::Utils::FacingDependentFloat(v, teamOne); };
    auto limits = [&](float normal, float punched) {
        normalPupilBoundry = normal;
        punchedPupilBoundry = punched;
    };
    auto eye = [&](int i) { return object().FindChild(kEyeNames[i]); };
    auto bothPupils = [&](float s) {
        for (auto& p : pupils)
            if (p) p->transform().SetLocalScale({s, s, 1});
    };
    auto mirrorEyes = [&] {
        for (int i = 0; i < 2; ++i) {
            ToggleFlip(EyePart(i, "EyeBall"));
            engine::Object* back = EyePart(i, "EyeBack");
            ToggleFlip(back);
            auto* backRenderer = RendererOf(back);
            // A mask is mirrored through its scale, taken from the eye back's flip after the
            // toggle above: a back that is now flipped gives an x scale of -1.
            if (engine::Object* mask = EyePart(i, "Mask"))
                mask->transform().SetLocalScale({backRenderer && backRenderer->flipX ? -1.f : 1.f, 1, 1});
        }
    };
    switch (eyeType) {
        case EyeType::normal: break;
        case EyeType::angry:
            limits(0.05f, 0.03f);
            eyeSpriteSheetPrefix = "AngryEye";
            // The angry and sad types share one sheet and differ in mirroring: angry mirrors it
            // for the other team, sad for team one.
            if (!teamOne) mirrorEyes();
            break;
        case EyeType::closed:
            limits(0.05f, 0.03f);
            eyeSpriteSheetPrefix = "ClosedEye";
            break;
        case EyeType::kids:
            bothPupils(0.75f);
            SetLocalXY(eye(kRight), 0.025f, f(-0.25f));
            SetScaleXY(eye(kRight), 0.75f, 0.75f);
            SetLocalXY(eye(kLeft), 0.025f, f(0.07f));
            SetScaleXY(eye(kLeft), 1, 1);
            break;
        case EyeType::little:
            limits(0.05f, 0.03f);
            eyeSpriteSheetPrefix = "LittleEye";
            bothPupils(0.9f);
            SetLocalXY(eye(kRight), 0, f(-0.315f));
            SetScaleXY(eye(kRight), 0.55f, 0.6f);
            SetLocalXY(eye(kLeft), 0, 0);
            SetScaleXY(eye(kLeft), 0.75f, 0.8f);
            SetLocalX(EyePart(kRight, "EyeBack"), f(-0.05f));
            SetScaleXY(EyePart(kRight, "EyeBack"), 1.25f, 1.25f);
            SetLocalX(EyePart(kLeft, "EyeBack"), f(-0.02f));
            SetScaleXY(EyePart(kLeft, "EyeBack"), 1.25f, 1.25f);
            // Ball and mask get the same scale, so the area the mask covers keeps the ball's
            // proportions.
            for (int i = 0; i < 2; ++i) {
                SetScaleXY(EyePart(i, "EyeBall"), 1, 0.75f);
                SetScaleXY(EyePart(i, "Mask"), 1, 0.75f);
            }
            break;
        case EyeType::dead:
            limits(0.025f, 0.01f);
            eyeSpriteSheetPrefix = "DeadEye";
            for (auto& p : pupils) {
                ShowSprite(p.Get(), deadEyePupil);
                ToggleFlip(p.Get());
            }
            bothPupils(0.6f);
            break;
        case EyeType::crossed: {
            // Overrides the authored upper bounds of both blink delays for this type.
            blinkMaxTime = 3;
            secondBlinkDelayMaxTime = 0.15f;
            LoadedLevelManager* registry = LoadedLevelManager::I();
            // With one side empty there is no opponent to look at, so the eyes turn to a wall: the
            // right one if team two is empty, also when both are, else the left one. GetLookTarget
            // replaces this target once it finds an enemy's head.
            if (registry && (registry->teamOneControllers.empty() || registry->teamTwoControllers.empty())) {
                engine::Collider* wall = registry->teamTwoControllers.empty() ? registry->rightWall.Get() : registry->leftWall.Get();
                lookTarget = wall ? &wall->object() : nullptr;
            }
            break;
        }
        case EyeType::love:
            limits(0.03f, 0.01f);
            eyeSpriteSheetPrefix = "LoveEye";
            SetLocalXY(eye(kRight), 0, f(-0.25f));
            SetScaleXY(eye(kRight), 0.65f, 0.65f);
            SetLocalXY(eye(kLeft), 0, f(0.05f));
            SetScaleXY(eye(kLeft), 0.85f, 0.85f);
            for (auto& p : pupils) ShowSprite(p.Get(), lovePupil);
            bothPupils(0.6f);
            for (auto& ball : eyeBallSprites)
                if (ball) ball->color = loveEyeBallColor;
            break;
        case EyeType::sad:
            limits(0.05f, 0.03f);
            eyeSpriteSheetPrefix = "AngryEye";
            if (teamOne) mirrorEyes();
            break;
    }
}

// --- Damage -----------------------------------------------------------------------------------

void Eyes::SetDamageLevel() {
    // The prefix and level form the sheet name: "AngryEye" with damage 1 gives "AngryEyeDamage1".
    // The two eyes can show different levels.
    const auto& swapers = SpriteSwapers();
    for (int i = 0; i < 2; ++i)
        for (const auto& s : swapers[i])
            if (SpriteSwaper* swaper = s.Get()) swaper->SpriteSheetName = eyeSpriteSheetPrefix + "Damage" + std::to_string(damage[i]);
}

void Eyes::IncreaseDamageLevel() {
    // Two steps in total, one for each eye. If the first call picks the left eye the levels are 1
    // and 0; a second call that picks left again passes the step to the right eye, giving 1 and 1;
    // further calls change nothing.
    if (damage[kLeft] + damage[kRight] > 1) return;
    int picked = Quor::Utils::PercentChanceTo(50) ? kLeft : kRight;
    if (damage[picked] == 0) damage[picked] = 1;
    else ++damage[1 - picked];
    SetDamageLevel();
}

float Eyes::GetPupilBoundry(int eyeIndex) const {
    // A damaged eye gets the punched boundary, so each eye can have its own range. An index other
    // than kLeft is read as the right eye.
    return damage[eyeIndex == kLeft ? kLeft : kRight] < 1 ? normalPupilBoundry : punchedPupilBoundry;
}

// --- Blinking ---------------------------------------------------------------------------------

engine::TweenHandle Eyes::After(float seconds, std::function<void()> call) {
    // The scaled clock makes these delays follow the game's time scale, and the owner ties the
    // call to this object.
    return engine::Tweens().DelayedCall(seconds, std::move(call),
                                        {.clock = engine::TweenClock::Scaled, .owner = &object()});
}

void Eyes::PlayOn(int eye, const char* state) {
    if (engine::Animator* a = animators[eye].Get()) a->Play(state);
}

// One eye in one of the states is enough, because the eyes often start a state at different
// moments.
bool Eyes::EitherEyeIn(std::initializer_list<const char*> states) {
    for (auto& handle : animators)
        if (engine::Animator* a = handle.Get())
            for (const char* s : states)
                if (a->GetCurrentStateName() == s) return true;
    return false;
}

void Eyes::QueueBlink() {
    // Killing the pending timer first keeps a single blink chain running, however often this is
    // called.
    blinkTween.Kill();
    blinkTween = After(engine::Random::Range(blinkMinTime, blinkMaxTime), [this] { Blink(); });
}

void Eyes::Blink() {
    // A blink must not cut off a blink, a punch reaction or an impaled look that is already
    // showing.
    if (!impaled && !EitherEyeIn({"Blink", "Eye Blink Open", "Eye Punched", "Eye Knocked", "Eye Twitch"})) {
        PlayOn(kLeft, "Blink");
        // secondEyeTween is shared by Blink, BlinkOpen and EyesPunched, so the latest of them
        // decides what the second eye does.
        secondEyeTween.Kill();
        secondEyeTween = After(engine::Random::Range(secondBlinkDelayMinTime, secondBlinkDelayMaxTime),
                               [this] { PlayOn(kRight, "Blink"); });
    }
    // Queued even when the blink was skipped; otherwise one skipped blink would end blinking for
    // good.
    QueueBlink();
}

void Eyes::ForceBoth(const char* state) {
    // Unlike Blink, this may interrupt a running blink, but not a punch reaction or an impaled
    // look.
    if (impaled || EitherEyeIn({"Eye Punched", "Eye Knocked", "Eye Twitch"})) return;
    blinkTween.Kill();
    secondEyeTween.Kill();
    PlayOn(kLeft, state);
    PlayOn(kRight, state);
    // Restarts the wait, so the next random blink comes a full interval after the forced state.
    QueueBlink();
}

void Eyes::ForceBothBlink() { ForceBoth("Blink"); }
void Eyes::ForceBothSquint() { ForceBoth("Eye Squint"); }

void Eyes::BlinkOpen() {
    // Has no state check of its own: it replaces whatever the eyes are playing, left first and
    // right after the random delay.
    PlayOn(kLeft, "Eye Blink Open");
    secondEyeTween.Kill();
    secondEyeTween = After(engine::Random::Range(secondBlinkDelayMinTime, secondBlinkDelayMaxTime),
                           [this] { PlayOn(kRight, "Eye Blink Open"); });
}

// --- Reactions --------------------------------------------------------------------------------

void Eyes::EyesPunched(engine::Transform* strikeAreaTransform) {
    HumanidController* fighter = GetHumanidController();
    if (fighter && GameManager::i) {
        // Index 1 holds the score set against "Player1", index 0 the one used for any other tag.
        // Graphical damage increases only while that score is 3 or less.
        int opposing = fighter->object().tag == "Player1" ? 1 : 0;
        if (GameManager::i->scores[opposing] <= 3) fighter->IncreaseGraphicalDamage();
    }
    if (strikeAreaTransform) lookTarget = &strikeAreaTransform->object();
    // Makes PlacePupils turn the left pupil away from the strike while the right one still looks
    // towards it; Setup ends this.
    lookAway = true;
    PlayOn(kRight, "Eye Punched");
    secondEyeTween.Kill();
    secondEyeTween = After(secondPunchedDelay, [this] { PlayOn(kLeft, "Eye Punched"); });
    punchedToKnockedTween.Kill();
    // Both delays count from this hit, so secondPunchedDelay has to be shorter than
    // punchedToKnockedTime or the left eye would go back to its punched state after the knocked
    // one. Another hit restarts both.
    punchedToKnockedTween = After(punchedToKnockedTime, [this] { EyesKnocked(); });
}

void Eyes::EyesKnocked() {
    PlayOn(kLeft, "Eye Knocked");
    PlayOn(kRight, "Eye Knocked");
}

void Eyes::EyesImpaled() {
    // Blocks Blink and ForceBoth until Setup clears it. The blink timer keeps requeuing meanwhile,
    // so blinking resumes by itself afterwards.
    impaled = true;
    // A pending punch step would otherwise play over the open eyes a moment later.
    secondEyeTween.Kill();
    punchedToKnockedTween.Kill();
    PlayOn(kLeft, "Eye Open");
    PlayOn(kRight, "Eye Open");
    SetImpaledPupil(true);
}

void Eyes::SetImpaledPupil(bool isImpaled) {
    // Dead eyes keep their own pupil picture, and impaledPupilInUse stays untouched for them.
    if (eyeType == EyeType::dead) return;
    if (isImpaled) {
        // Only the right pupil's picture is saved, and both pupils get it back later, so the two
        // are expected to show the same one.
        if (auto* right = RendererOf(pupils[kRight].Get())) previousPupil = right->sprite;
        impaledPupilInUse = true;
        for (auto& p : pupils) ShowSprite(p.Get(), eyeType == EyeType::love ? impaledLovePupil : impaledPupil);
    } else {
        impaledPupilInUse = false;
        for (auto& p : pupils) ShowSprite(p.Get(), previousPupil);
    }
}

void Eyes::Setup() {
    engine::Animator* left = animators[kLeft].Get();
    // Checking the left eye is enough for the knocked state, since EyesKnocked puts both eyes into
    // it together. Eyes in that state or with an impaled pupil reopen through the blink-open
    // animation; others go straight to open.
    if ((left && left->GetCurrentStateName() == "Eye Knocked") || impaledPupilInUse) {
        PlayOn(kLeft, "Eye Blink Open");
        PlayOn(kRight, "Eye Blink Open");
        // Only an impaled pupil is swapped back: previousPupil holds nothing otherwise, and
        // writing it would leave the eyes empty for the rest of the fight.
        if (impaledPupilInUse) SetImpaledPupil(false);
    } else {
        PlayOn(kLeft, "Eye Open");
        PlayOn(kRight, "Eye Open");
    }
    GetLookTarget();
    lookAway = false;
    impaled = false;
}

// --- Looking ----------------------------------------------------------------------------------

void Eyes::GetLookTarget() {
    // Reset before the early return, so a search without a result is repeated after a full
    // interval and not on every frame. The old target stays in place meanwhile.
    updateLookTargetCount = updateLookTargetTime;
    HumanidController* fighter = GetHumanidController();
    if (!fighter || !fighter->HasUnknockedEnemies()) return;
    engine::Transform* root = fighter->ClosestEnemyRootTransform();
    // The enemy's head is looked up from the parent of its root transform, as a child named
    // "Head".
    engine::Transform* enemy = root ? root->parent() : nullptr;
    if (engine::Transform* head = enemy ? enemy->Find("Head") : nullptr) lookTarget = &head->object();
}

void Eyes::Update() {
    HumanidController* fighter = GetHumanidController();
    if (fighter && fighter->hasEnemies) {
        updateLookTargetCount -= engine::Time::deltaTime();
        // The countdown runs only while the fighter has enemies; without them the last target is
        // kept.
        if (updateLookTargetCount < 0) GetLookTarget();
    }
    auto* input = object().world().GetSystem<engine::InputSystem>();
    if (input && input->WasKeyPressed("W")) Blink();
    PlacePupils();
    FollowMasks();
}

void Eyes::PlacePupils() {
    HumanidController* fighter = GetHumanidController();
    engine::Object* target = lookTarget.Get();
    // Impaled eyes need no target because they look straight ahead; otherwise the pupils stay
    // where they are.
    if (!impaled && !target) return;
    for (int i = 0; i < 2; ++i) {
        engine::Object* pupil = pupils[i].Get();
        engine::Object* ball = eyeBalls[i].Get();
        if (!pupil || !ball) continue;
        engine::Vec3 centre = ball->transform().position();
        engine::Vec3 offset;
        if (impaled) {
            float facing = !fighter || fighter->facingRight ? 1.f : -1.f;
            // The shift is capped by the eye's boundary: 0.08 with a boundary of 0.05 gives 0.05,
            // or -0.05 when facing left.
            offset = {facing * std::min(impaledPupilShiftAmount, GetPupilBoundry(i)), 0, 0};
        } else {
            engine::Vec3 to = target->transform().position();
            // Puts the target at the eye's depth, so only the distance in the picture plane
            // counts.
            to.z = centre.z;
            offset = Quor::Utils::LimitPointByDistanceFromCenter(centre, 0, GetPupilBoundry(i), to);
            // An offset of (0.05, 0.01) becomes (-0.05, -0.01).
            if (i == kLeft && lookAway) offset = -offset;
        }
        float z = pupil->transform().position().z;
        // Placed in world space around the ball's centre, keeping the pupil's own z so its depth
        // order holds.
        pupil->transform().SetPosition({centre.x + offset.x, centre.y + offset.y, z});
    }
    if (impaled) return;
    auto negateLocalX = [](engine::Object* pupil) {
        if (!pupil) return;
        engine::Vec3 p = pupil->transform().localPosition();
        pupil->transform().SetLocalPosition({-p.x, p.y, 0});
    };
    // Mirrors one pupil after placement, so that the two eyes point different ways: a local x of
    // 0.04 becomes -0.04. This relies on the loop above having just set the position; negating an
    // old one would make the pupil jump from side to side each frame.
    if (eyeType == EyeType::dead) negateLocalX(pupils[kLeft].Get());
    if (eyeType == EyeType::crossed) negateLocalX(pupils[kRight].Get());
}

// Love eyes mask with a matching "_mask" picture of their sheet (their eyeball has a heart's
// notch the hull of the picture would fill); the others mask with the eyeball itself.
void Eyes::FollowMasks() {
    // Runs every frame because the eyeball's sprite can change at any time through its animation
    // or a new damage sheet.
    const auto& swapers = SpriteSwapers();
    for (int i = 0; i < 2; ++i) {
        engine::SpriteMask* mask = masks[i].Get();
        engine::SpriteRenderer* ball = eyeBallSprites[i].Get();
        const engine::Sprite* shown = ball ? ball->sprite.Get() : nullptr;
        if (!mask || !shown) continue;
        if (eyeType != EyeType::love) {
            // Assigned only on a change, which spares the mask a needless update on the other
            // frames.
            if (mask->sprite.Get() != shown) mask->sprite = ball->sprite;
            continue;
        }
        SpriteSwaper* first = swapers[i].empty() ? nullptr : swapers[i].front().Get();
        // A ball showing a sprite named "A" looks for "A_mask". If there is no swaper or no such
        // picture, the mask keeps the sprite it has.
        auto masked = first ? first->Find(shown->name + "_mask") : nullptr;
        if (masked && mask->sprite.Get() != masked.get()) mask->sprite = engine::SpriteRef(masked);
    }
}
