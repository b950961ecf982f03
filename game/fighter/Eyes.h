#pragma once
// A fighter's two cartoon eyes, hung on its head (template "Eyes"). They take their shape from
// the fighter's eye type, blink at random on game time, turn their pupils to the closest
// opponent's head, flinch at a punch in the face, stare while impaled, and show damage by
// switching the sprite sheets of their eye pictures. Entry 0 of every pair is the left eye,
// entry 1 the right; the right eye is the one at the front of the face.
//
// Template: "LeftEye" and "RightEye", each holding "EyeBall" (sprite, animator, swapper),
// "Pupil" (shown only inside the masks), "Mask" (sprite mask following the eyeball's picture)
// and "EyeBack" (drawn in the head's colour). The Eyes object takes the head's rotation, so its
// local y runs across the face; the eye children are turned back upright.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"
#include "game/fighter/AttachementBase.h"
#include "game/fighter/AttachmentInterfaces.h"

namespace engine {
class Animator;
class Object;
class SpriteMask;
class SpriteRenderer;
class Transform;
}  // namespace engine
class HumanidController;
class SpriteSwaper;

class Eyes : public AttachementBase, public IBoneAttachment {
public:
    enum class EyeType { normal = 0, angry = 1, closed = 2, kids = 3, little = 4, dead = 5, crossed = 6, love = 7, sad = 8 };

    engine::Handle<engine::Object> lookTarget;
    bool lookAway = false;
    bool impaled = false;
    float normalPupilBoundry = 0.03f;  // world units a pupil may stray from its eyeball's centre
    float punchedPupilBoundry = 0.02f;
    std::array<engine::Handle<engine::Object>, 2> pupils{}, eyeBalls{};
    std::array<engine::Handle<engine::SpriteMask>, 2> masks{};
    std::array<engine::Handle<engine::SpriteRenderer>, 2> eyeBallSprites{};
    float blinkMinTime = 2, blinkMaxTime = 5;  // seconds of game time
    float secondBlinkDelayMinTime = 0, secondBlinkDelayMaxTime = 0.05f;
    std::array<engine::Handle<engine::Animator>, 2> animators{};
    float secondPunchedDelay = 0.05f;
    float punchedToKnockedTime = 0.3f;
    engine::TweenHandle blinkTween, secondEyeTween, punchedToKnockedTween;
    float updateLookTargetTime = 0.5f;
    float updateLookTargetCount = 0;
    std::array<int, 2> damage{0, 0};
    EyeType eyeType = EyeType::normal;
    std::string eyeSpriteSheetPrefix;
    engine::SpriteRef deadEyePupil, lovePupil, impaledPupil, impaledLovePupil;
    engine::Color loveEyeBallColor{1, 0.75f, 0.8f, 1};
    engine::SpriteRef previousPupil;
    float impaledPupilShiftAmount = 0.03f;
    bool impaledPupilInUse = false;

    static void Fields(engine::FieldList<Eyes>& f);
    static void Methods(engine::MethodList<Eyes>& m);

    // --- Calls from the fighter, its hits and the arena --------------------------------------
    void SetupFacing(HumanidTypes::FacingSide facingSide) override;
    /// At every round start: opens knocked or impaled eyes, re-targets, stops looking away.
    void Setup();
    void ForceBothBlink();
    void ForceBothSquint();
    /// A punch in the face from the strike area at `strikeAreaTransform` (null: keep looking).
    void EyesPunched(engine::Transform* strikeAreaTransform);
    void EyesImpaled();
    /// One eye more damaged, each eye to level 1 at most (the eye picked at random).
    void IncreaseDamageLevel();
    void BlinkOpen();
    float GetPupilBoundry(int eyeIndex) const;

    HumanidController* GetHumanidController();
    /// The swappers under "LeftEye" and "RightEye", collected on first use.
    const std::array<std::vector<engine::Handle<SpriteSwaper>>, 2>& SpriteSwapers();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetupEyeType();
    void SetDamageLevel();
    void QueueBlink();
    void Blink();
    void ForceBoth(const char* state);
    void EyesKnocked();
    void GetLookTarget();
    void SetImpaledPupil(bool isImpaled);
    void PlacePupils();
    void FollowMasks();
    void PlayOn(int eye, const char* state);
    bool EitherEyeIn(std::initializer_list<const char*> states);
    engine::Object* EyePart(int eye, const char* part) const;
    engine::TweenHandle After(float seconds, std::function<void()> call);

    engine::Handle<HumanidController> humanidController_;
    std::array<std::vector<engine::Handle<SpriteSwaper>>, 2> spriteSwapers_;
    bool swapersCollected_ = false;
};

template <>
struct engine::EnumNames<Eyes::EyeType> {
    using T = Eyes::EyeType;
    static constexpr EnumName<T> names[] = {{T::normal, "normal"}, {T::angry, "angry"},   {T::closed, "closed"},
                                            {T::kids, "kids"},     {T::little, "little"}, {T::dead, "dead"},
                                            {T::crossed, "crossed"}, {T::love, "love"},   {T::sad, "sad"}};
};
