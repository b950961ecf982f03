#pragma once
// The UI toolkit's share of the frame: pointer events are delivered in the input phase, canvases
// are fitted and laid out in the layout phase, and canvases are drawn for the RenderSystem
// (screen-space overlays over every camera; camera and world-space canvases in their camera's
// pass, sorted among the sprites). Add it after the RenderSystem.
//
// Pointers: ids >= 0 are fingers (they exist only while down), ids < 0 mouse buttons (they hover
// without being pressed). Positions are screen pixels with the origin at the bottom-left. Events
// queued by PointerDown/Move/Up (the input module, the window, the console) are delivered in
// order in the next input phase: down to the pressed object, up to that same object wherever
// released, click only when released over it without a drag, enter and exit as the pointer
// crosses objects, drags to the nearest drag handler.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class FontLibrary;
class RectTransform;

class UiSystem : public System, public DrawSource {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    FontLibrary& fonts();
    /// Render-target size in pixels (the headless default without a RenderSystem).
    Vec2 screenSize() const;

    // --- Pointers ------------------------------------------------------------------------------
    void PointerDown(int pointerId, Vec2 screen);
    void PointerMove(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);
    /// Queues a press and release at the centre of `target`'s rect, as a finger would. Refuses,
    /// saying why in `why`, when that finger would press nothing on `target`: it is hidden, has
    /// no rect on a canvas, what takes a click there is not it (or its parent, for a label), or
    /// that control is not interactable. The click itself lands in the next input phase.
    bool Click(const Object& target, std::string& why);
    bool Click(const Object& target) {
        std::string why;
        return Click(target, why);
    }
    /// The screen point of a UI object's rect centre, when it has one on a canvas.
    std::optional<Vec2> ScreenPointOf(const Object& target) const;
    /// The screen-pixel box around a UI object's rect corners (bottom-left origin, as pointers),
    /// when it has a rect on a canvas.
    std::optional<Rect> ScreenRectOf(const Object& target) const;
    /// The topmost raycast target under a screen point (honouring canvas groups and masks).
    Object* Raycast(Vec2 screen) const;
    /// A screen point in `rect`'s local space (its canvas decides the mapping).
    std::optional<Vec2> ScreenToLocal(const RectTransform& rect, Vec2 screen) const;

    // --- Phases -----------------------------------------------------------------------------
    void Input() override;
    void LayoutUpdate() override;
    bool DrawsRenderer(const Renderer& renderer) const override;
    void CollectForCamera(const Camera& camera, std::vector<DrawItem>& items) override;
    void DrawOverlay(Painter& painter) override;

    // --- Internal (canvases join while enabled) ---------------------------------------------
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    /// Enabled root canvases, bottom first (overlays last).
    std::vector<Canvas*> RootCanvases() const;

private:
    enum class Kind { Down, Move, Up };
    struct Queued {
        Kind kind;
        int id;
        Vec2 position;
    };
    struct Pointer {
        Vec2 position{0}, pressPosition{0};
        bool down = false, dragging = false, eligibleForClick = false;
        Handle<Object> press, click, drag, hover;
    };
    void Deliver(const Queued& q);
    void UpdateHover(int id, Pointer& p, Object* hit);
    static Canvas* RootCanvasOf(const Object& object);

    World& world_;
    std::unique_ptr<FontLibrary> fonts_;
    std::vector<Handle<Canvas>> canvases_;
    std::map<int, Pointer> pointers_;
    std::vector<Queued> queue_;
};

}  // namespace engine
