/*
 * Works out and plays one step of a tween group. Each setting resolves to the step's own value or
 * the group's, and the resolved type decides which component and property are read, set or
 * tweened. SetCurrentValues and SetNonFloatFloats write the step's own start and end fields, so
 * they have to run before SetStart and StartTween use them. StartTween gives the tween only an end
 * value, so a step with a start must have been put there first.
 */
#include "game/ui/TweenData.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/TweenGroup.h"

using engine::Object;
using engine::RectTransform;
using engine::Vec2;

namespace {
/// The rect size of the topmost canvas above `object` (the screen, in canvas units).
Vec2 CanvasSize(const Object& object) {
    // The walk does not stop at the first canvas: each one higher up overwrites the size, so the
    // topmost wins. With no canvas rect above the object the size stays zero.
    Vec2 size{0, 0};
    for (const Object* o = &object; o; o = o->parent())
        if (o->GetComponent<engine::Canvas>())
            if (auto* rect = o->GetComponent<RectTransform>()) size = rect->rectSize();
    return size;
}

// Both anchors must sit exactly at the middle. Stretched anchors from 0 to 1 have the same
// midpoint but do not count as centred.
bool IsCentred(float anchorMin, float anchorMax) { return anchorMin == 0.5f && anchorMax == 0.5f; }
}  // namespace

void TweenData::Fields(engine::FieldList<TweenData>& f) {
    using T = TweenData;
    // The group handle, the running tween and the step's name are not listed, so they are neither
    // read from nor written to the data.
    f("usesGlobalType", &T::usesGlobalType)("usesGlobalObject", &T::usesGlobalObject)("usesGlobalEase", &T::usesGlobalEase)(
        "usesGlobalDuration", &T::usesGlobalDuration)("usesGlobalDelay", &T::usesGlobalDelay)(
        "usesStaggeredDelay", &T::usesStaggeredDelay)("usesGlobalStartFloat", &T::usesGlobalStartFloat)(
        "usesGlobalEndFloat", &T::usesGlobalEndFloat)("usesGlobalStartVector2", &T::usesGlobalStartVector2)(
        "usesGlobalEndVector2", &T::usesGlobalEndVector2)("target", &T::target)("type", &T::type)("delay", &T::delay)(
        "duration", &T::duration)("ease", &T::ease)("assumeStartValueAtStart", &T::assumeStartValueAtStart)(
        "usesStart", &T::usesStart)("startUsesCurrent", &T::startUsesCurrent)("startFloat", &T::startFloat)(
        "startFloatType", &T::startFloatType)("startFloatTypeSign", &T::startFloatTypeSign)(
        "startVector2", &T::startVector2)("endUsesCurrent", &T::endUsesCurrent)("endFloat", &T::endFloat)(
        "endFloatType", &T::endFloatType)("endFloatTypeSign", &T::endFloatTypeSign)("endVector2", &T::endVector2)(
        "onStartSoundGroup", &T::onStartSoundGroup)("onEndSoundGroup", &T::onEndSoundGroup);
}

void TweenData::Read(const engine::Json& j, engine::ReadContext& ctx) {
    engine::ReadFields(engine::FieldsOf<TweenData>(), j, *this, ctx);
    // The check looks in the JSON itself, because after reading, a sign left at its default looks
    // the same as one that was given.
    if (endFloatType != FloatType::Float && !j.contains("endFloatTypeSign"))
        ctx.Fail("endFloatType " + std::string(engine::EnumToString(endFloatType)) +
                 " needs an endFloatTypeSign (Positive or Negative)");
    if (delay < 0 || duration < 0) ctx.Fail("delay and duration must not be negative");
}

engine::Json TweenData::Write() const { return engine::WriteFields(engine::FieldsOf<TweenData>(), *this); }

TweenGroup* TweenData::Group() const {
    // Logs and returns null when there is no group, so callers still have to handle null.
    TweenGroup* g = tweenGroup.Get();
    if (!g) engine::LogError("TweenGroup", "Tween Group Was Null");
    return g;
}

Object* TweenData::Target() const {
    if (usesGlobalObject)
        if (TweenGroup* g = Group()) return g->globalObject.Get();
    return target.Get();
}

TweenData::TweenType TweenData::Type() const {
    if (usesGlobalType)
        if (TweenGroup* g = tweenGroup.Get()) return g->globalType;
    return type;
}

namespace {
/// The group's value when the step uses it (and has a group), else the step's own.
template <class T>
T Pick(const TweenData& step, bool usesGlobal, T TweenGroup::*global, const T& own) {
    // The group is asked for only when the setting is global, so a step that uses its own values
    // logs nothing about a missing group.
    TweenGroup* g = usesGlobal ? step.Group() : nullptr;
    return g ? g->*global : own;
}
}  // namespace

// These accessors resolve on each call, so a change to the group's value shows the next time a
// step is asked.
engine::Ease TweenData::Ease() const { return Pick(*this, usesGlobalEase, &TweenGroup::globalEase, ease); }
float TweenData::Duration() const { return Pick(*this, usesGlobalDuration, &TweenGroup::globalDuration, duration); }
float TweenData::Delay() const { return Pick(*this, usesGlobalDelay, &TweenGroup::globalDelay, delay); }
float TweenData::StartFloat() const { return Pick(*this, usesGlobalStartFloat, &TweenGroup::globalStartFloat, startFloat); }
float TweenData::EndFloat() const { return Pick(*this, usesGlobalEndFloat, &TweenGroup::globalEndFloat, endFloat); }
Vec2 TweenData::StartVector2() const {
    return Pick(*this, usesGlobalStartVector2, &TweenGroup::globalStartVector2, startVector2);
}
Vec2 TweenData::EndVector2() const { return Pick(*this, usesGlobalEndVector2, &TweenGroup::globalEndVector2, endVector2); }

float TweenData::GetDelay(int i, int groupSize) const {
    // A staggered delay replaces the plain one; the two are not added.
    if (!usesStaggeredDelay) return Delay();
    TweenGroup* g = Group();
    if (!g) return 0;
    // Down counts from the first step, any other direction from the last. With four steps and 0.1
    // s, step 0 waits 0 s and step 3 waits 0.3 s going down; the other way step 0 waits 0.3 s and
    // step 3 none.
    int place = g->staggeredDelayDirection == StaggeredDelayDirection::Down ? i : groupSize - 1 - i;
    return g->staggeredDelay * static_cast<float>(place);
}

// Reads the property that SetState(float) writes. The result is also 0 when the target or its
// component is missing, so 0 does not prove that a value was read.
float TweenData::ReadCurrentFloat() const {
    Object* t = Target();
    if (!t) return 0;
    switch (Type()) {
    case TweenType::AnchoredPositionY:
        if (auto* r = t->GetComponent<RectTransform>()) return r->anchoredPosition.y;
        break;
    case TweenType::AnchoredPositionX:
        if (auto* r = t->GetComponent<RectTransform>()) return r->anchoredPosition.x;
        break;
    case TweenType::ImageAlpha:
        if (auto* img = t->GetComponent<engine::Image>()) return img->color.a;
        break;
    case TweenType::TextAlpha:
        if (auto* text = t->GetComponent<engine::Text>()) return text->color.a;
        break;
    // x stands for the whole scale, as SetState writes one value to all three axes.
    case TweenType::RectTransformScale: return t->transform().localScale().x;
    case TweenType::HorizontalLayoutGroupSpacing:
        if (auto* g = t->GetComponent<engine::HorizontalLayoutGroup>()) return g->spacing;
        break;
    case TweenType::CanvasGroupAlpha:
        if (auto* g = t->GetComponent<engine::CanvasGroup>()) return g->alpha;
        break;
    default: break;
    }
    return 0;
}

void TweenData::SetCurrentValues() {
    Object* t = Target();
    if (!t) return;
    // Either global start flag, float or vector, blocks the capture whatever the step's type is;
    // the end works the same way.
    bool captureStart = !usesGlobalStartVector2 && !usesGlobalStartFloat && startUsesCurrent;
    bool captureEnd = !usesGlobalEndVector2 && !usesGlobalEndFloat && endUsesCurrent;
    if (Type() == TweenType::AnchoredPosition) {
        auto* rect = t->GetComponent<RectTransform>();
        if (!rect) return;
        // The capture overwrites the authored value with where the target is now, so it has to
        // happen before the step moves the target.
        if (captureStart) startVector2 = rect->anchoredPosition;
        if (captureEnd) endVector2 = rect->anchoredPosition;
    } else if (IsFloatType(Type())) {
        if (captureStart) startFloat = ReadCurrentFloat();
        if (captureEnd) endFloat = ReadCurrentFloat();
    }
}

bool TweenData::IsAxisKind(FloatType kind) const {
    // A height only makes sense for y and a width for x. Other pairings are not axis kinds, and
    // the authored float is left alone.
    return (Type() == TweenType::AnchoredPositionY && kind == FloatType::RectTransformHeight) ||
           (Type() == TweenType::AnchoredPositionX && kind == FloatType::RectTransformWidth);
}

// The two axes differ on purpose: a centred y distance ignores the target's scale, a centred x
// distance scales the target's own width.
float TweenData::SizeDistance(RectTransform& rect, bool applyScale) const {
    // A centred rect travels half its own size plus half the canvas, which takes it just past the
    // edge: 200 high on a 1080 canvas gives 640. In x, a width of 300 at scale 0.5 on a 1920
    // canvas gives (150 + 1920) / 2 = 1035. Other anchors travel only the rect's own scaled size,
    // so 200 at scale 0.5 gives 100.
    Vec2 size = rect.rectSize();
    float scale = applyScale ? rect.transform().localScale().x : 1.f;
    Vec2 canvas = CanvasSize(rect.object());
    if (Type() == TweenType::AnchoredPositionY)
        return IsCentred(rect.anchorMin.y, rect.anchorMax.y) ? (size.y + canvas.y) * 0.5f : size.y * scale;
    return IsCentred(rect.anchorMin.x, rect.anchorMax.x) ? (size.x * scale + canvas.x) * 0.5f : size.x * scale;
}

void TweenData::SetNonFloatFloats() {
    if (!IsFloatType(Type())) return;
    Object* t = Target();
    auto* rect = t ? t->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // An end that uses the current value is skipped, and so is such a start, so a captured
    // position is not overwritten. The distance comes from the rect and not from the old float, so
    // running this again after a resize gives a fresh value instead of multiplying the last one.
    if (usesStart && !startUsesCurrent && IsAxisKind(startFloatType))
        startFloat = SizeDistance(*rect, true) * static_cast<float>(startFloatTypeSign);
    if (!endUsesCurrent && IsAxisKind(endFloatType))
        endFloat = SizeDistance(*rect, true) * static_cast<float>(endFloatTypeSign);
}

void TweenData::SetStart() {
    // The argument's type picks the overload: a Vec2 sets the whole position, a float sets the
    // single property chosen by Type().
    if (Type() == TweenType::AnchoredPosition) SetState(startVector2);
    else if (IsFloatType(Type())) SetState(startFloat);
}

void TweenData::SetState(Vec2 value) {
    Object* t = Target();
    // The type is checked again here, so a vector given to a float step is ignored.
    if (Type() != TweenType::AnchoredPosition || !t) return;
    if (auto* rect = t->GetComponent<RectTransform>()) rect->SetAnchoredPosition(value);
}

void TweenData::SetState(float value) {
    Object* t = Target();
    if (!t) return;
    // A new tween type needs a case here, in ReadCurrentFloat and in StartTween. The default below
    // would otherwise drop it without a message.
    switch (Type()) {
    case TweenType::AnchoredPositionY:
        if (auto* r = t->GetComponent<RectTransform>()) r->SetAnchoredPositionY(value);
        break;
    case TweenType::AnchoredPositionX:
        if (auto* r = t->GetComponent<RectTransform>()) r->SetAnchoredPositionX(value);
        break;
    case TweenType::ImageAlpha:
        if (auto* img = t->GetComponent<engine::Image>()) img->color.a = value;
        break;
    case TweenType::TextAlpha:
        if (auto* text = t->GetComponent<engine::Text>()) text->color.a = value;
        break;
    case TweenType::RectTransformScale: t->transform().SetLocalScale(engine::Vec3(value)); break;
    case TweenType::HorizontalLayoutGroupSpacing:
        if (auto* g = t->GetComponent<engine::HorizontalLayoutGroup>()) g->SetSpacing(value);
        break;
    case TweenType::CanvasGroupAlpha:
        if (auto* g = t->GetComponent<engine::CanvasGroup>()) g->alpha = value;
        break;
    default: break;
    }
}

void TweenData::SetName() {
    Object* t = Target();
    // Without a group or a target the previous name is kept.
    if (!tweenGroup || !t) return;
    name = t->name + " " + std::string(engine::EnumToString(Type()));
}

void TweenData::StartTween(float startDelay) {
    Object* t = Target();
    if (!t) return;
    // The delay comes from the caller and not from Delay(), because a staggered one depends on the
    // step's place in the group, which GetDelay needs to be told. No clock is chosen here, unlike
    // in the buttons' tweens.
    engine::TweenDef def{.duration = Duration(), .delay = startDelay, .ease = Ease()};
    auto* rect = t->GetComponent<RectTransform>();
    switch (Type()) {
    case TweenType::AnchoredPosition: tween = engine::TweenAnchorPos(rect, EndVector2(), def); break;
    case TweenType::AnchoredPositionY: tween = engine::TweenAnchorPosY(rect, EndFloat(), def); break;
    case TweenType::AnchoredPositionX: tween = engine::TweenAnchorPosX(rect, EndFloat(), def); break;
    case TweenType::ImageAlpha: tween = engine::TweenAlpha(t->GetComponent<engine::Image>(), EndFloat(), def); break;
    case TweenType::TextAlpha: tween = engine::TweenAlpha(t->GetComponent<engine::Text>(), EndFloat(), def); break;
    case TweenType::RectTransformScale: tween = engine::Tweens().Scale(t, EndFloat(), def); break;
    case TweenType::HorizontalLayoutGroupSpacing:
        tween = engine::TweenSpacing(t->GetComponent<engine::HorizontalLayoutGroup>(), EndFloat(), def);
        break;
    case TweenType::CanvasGroupAlpha:
        tween = engine::TweenAlpha(t->GetComponent<engine::CanvasGroup>(), EndFloat(), def);
        break;
    // Starts nothing and leaves the tween handle as it was.
    case TweenType::NotSet: break;
    }
}
