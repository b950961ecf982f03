#pragma once
// Tween shortcuts for the UI toolkit: colours and alphas of images, texts and canvas groups,
// image fill, rect anchored position and size, layout spacing. Owners, targets and the end of
// destroyed components follow TweenComponentValue (engine/render/RenderTweens.h).
#include "engine/render/RenderTweens.h"

namespace engine {

class CanvasGroup;
class Graphic;
class HorizontalOrVerticalLayoutGroup;
class Image;
class RectTransform;

/// An image's or a text's colour, alpha included.
TweenHandle TweenColor(Graphic* graphic, const Color& to, TweenDef def = {});
/// An image's or a text's alpha only.
TweenHandle TweenAlpha(Graphic* graphic, float to, TweenDef def = {});
TweenHandle TweenAlpha(CanvasGroup* group, float to, TweenDef def = {});
/// An image's fill amount (0..1).
TweenHandle TweenFillAmount(Image* image, float to, TweenDef def = {});
/// The rect's anchored position (canvas units); X and Y leave the other axis as it is.
TweenHandle TweenAnchorPos(RectTransform* rect, Vec2 to, TweenDef def = {});
TweenHandle TweenAnchorPosX(RectTransform* rect, float to, TweenDef def = {});
TweenHandle TweenAnchorPosY(RectTransform* rect, float to, TweenDef def = {});
/// The rect's sizeDelta (its size when the anchors meet).
TweenHandle TweenSizeDelta(RectTransform* rect, Vec2 to, TweenDef def = {});
/// A row's or column's spacing; the group lays its children out again at every step.
TweenHandle TweenSpacing(HorizontalOrVerticalLayoutGroup* group, float to, TweenDef def = {});

}  // namespace engine
