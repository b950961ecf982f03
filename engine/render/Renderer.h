#pragma once
// Base of everything drawn in the world by a camera: sprites, lines, trails, particles. A
// renderer joins the RenderSystem's draw list while it is enabled and active.
#include "engine/render/Sorting.h"
#include "engine/scene/Component.h"

namespace engine {

class Painter;
struct View;

/// Something a camera draws in sorted order.
class Drawable {
public:
    virtual ~Drawable() = default;
    /// Draws through `view` (world units to target pixels).
    virtual void Draw(Painter& painter, const View& view) = 0;
};

class Renderer : public Component, public Drawable {
public:
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    static void Fields(FieldList<Renderer>& f);

    void OnEnable() override;
    void OnDisable() override;
    /// Where this renderer draws among the others (its groups, layer, order, creation).
    SortKey sortKey() const;

protected:
    /// Creation order among renderers (0 until first enabled with a RenderSystem).
    uint64_t sequence() const { return sequence_; }

private:
    uint64_t sequence_ = 0;
};

}  // namespace engine
