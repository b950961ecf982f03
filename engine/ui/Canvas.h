#pragma once
// The root of a UI tree. A screen-space canvas (overlay, or drawn with a camera's pass) is laid
// out in canvas units fitted to the screen from a reference resolution: the scale blends the
// width and height ratios (matchWidthOrHeight 0 = width, 1 = height) in log space, and the root
// rect is the screen divided by that scale. Its object sits at the screen centre in pixels
// (origin bottom-left, y up), so UI world positions are screen pixels. A world-space canvas is
// placed by its own Transform and drawn by its camera (`worldCamera`, else the main camera),
// sorted among the sprites by its sorting layer and order.
#include "engine/base/Json.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sorting.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiConfig.h"

namespace engine {

class Camera;
class Painter;
struct View;

class Canvas : public Component, public Drawable {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ObjectRef worldCamera;  // the camera that draws a camera or world canvas
    SortingLayer sortingLayer;
    int sortingOrder = 0;   // higher draws later (on top), and is hit first
    Vec2 referenceResolution{uiconfig::kReferenceWidth, uiconfig::kReferenceHeight};
    float matchWidthOrHeight = 0;
    static void Fields(FieldList<Canvas>& f);

    /// The scale from canvas units to screen pixels for a screen of `screen` pixels.
    static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
    /// Canvas units to pixels (1 for world-space canvases, whose Transform scales them).
    float scaleFactor() const { return scale_; }
    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    /// True when no canvas is above this one (nested canvases draw with their root).
    bool isRootCanvas() const;
    /// The camera drawing a camera or world canvas, or nullptr (overlays, or none found).
    Camera* camera() const;
    /// Screen space: sizes the root rect and places the object for a screen of `screen` pixels.
    void FitToScreen(Vec2 screen);
    /// This canvas's world space to target pixels for a target of `targetPixels`.
    View MakeView(Vec2 targetPixels) const;
    /// A screen point (pixels, origin bottom-left) in this canvas's world space.
    Vec2 ScreenToCanvasWorld(Vec2 screen) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Draws the whole tree in hierarchy order.
    void Draw(Painter& painter, const View& view) override;

private:
    float scale_ = 1;
};

template <>
struct EnumNames<Canvas::RenderMode> {
    static constexpr EnumName<Canvas::RenderMode> names[] = {
        {Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        {Canvas::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
        {Canvas::RenderMode::WorldSpace, "WorldSpace"}};
};

}  // namespace engine
