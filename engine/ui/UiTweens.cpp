/*
 * Wraps TweenComponentValue for UI components: every function passes the component, the end value,
 * the tween definition, a getter, a setter and a label. Colours and alphas are written straight
 * into their fields, whereas fill, position, size and spacing go through the component's own
 * setters, so whatever those do on a change also happens during the tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenHandle TweenColor(Graphic* graphic, const Color& to, TweenDef def) {
    return TweenComponentValue(
        graphic, to, std::move(def), [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& c) { g.color = c; },
        "UI colour");
}

TweenHandle TweenAlpha(Graphic* graphic, float to, TweenDef def) {
    // Touches the alpha channel alone, so red, green and blue set by other code during the tween
    // survive; TweenColor writes all four channels.
    return TweenComponentValue(
        graphic, to, std::move(def), [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; },
        "UI alpha");
}

TweenHandle TweenAlpha(CanvasGroup* group, float to, TweenDef def) {
    return TweenComponentValue(
        group, to, std::move(def), [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; },
        "CanvasGroup alpha");
}

TweenHandle TweenFillAmount(Image* image, float to, TweenDef def) {
    return TweenComponentValue(
        image, to, std::move(def), [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.SetFillAmount(v); },
        "Image fill");
}

TweenHandle TweenAnchorPos(RectTransform* rect, Vec2 to, TweenDef def) {
    return TweenComponentValue(
        rect, to, std::move(def), [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, const Vec2& p) { r.SetAnchoredPosition(p); }, "anchored position");
}

TweenHandle TweenAnchorPosX(RectTransform* rect, float to, TweenDef def) {
    // Reads and writes one axis, so a y changed by other code meanwhile is kept, where
    // TweenAnchorPos would overwrite it.
    return TweenComponentValue(
        rect, to, std::move(def), [](RectTransform& r) { return r.anchoredPosition.x; },
        [](RectTransform& r, float x) { r.SetAnchoredPositionX(x); }, "anchored position x");
}

TweenHandle TweenAnchorPosY(RectTransform* rect, float to, TweenDef def) {
    return TweenComponentValue(
        rect, to, std::move(def), [](RectTransform& r) { return r.anchoredPosition.y; },
        [](RectTransform& r, float y) { r.SetAnchoredPositionY(y); }, "anchored position y");
}

TweenHandle TweenSizeDelta(RectTransform* rect, Vec2 to, TweenDef def) {
    return TweenComponentValue(
        rect, to, std::move(def), [](RectTransform& r) { return r.sizeDelta; },
        [](RectTransform& r, const Vec2& s) { r.SetSizeDelta(s); }, "size delta");
}

TweenHandle TweenSpacing(HorizontalOrVerticalLayoutGroup* group, float to, TweenDef def) {
    // Uses SetSpacing because writing the field directly would bypass the setter that has the
    // children laid out again.
    return TweenComponentValue(
        group, to, std::move(def), [](HorizontalOrVerticalLayoutGroup& g) { return g.spacing; },
        [](HorizontalOrVerticalLayoutGroup& g, float s) { g.SetSpacing(s); }, "layout spacing");
}

}  // namespace engine
