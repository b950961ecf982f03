/*
 * Keeps a renderer's place in the RenderSystem in step with its enabled state.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {

void Renderer::Fields(FieldList<Renderer>& f) {
    f("sortingLayer", &Renderer::sortingLayer)("sortingOrder", &Renderer::sortingOrder);
}

void Renderer::OnEnable() {
    if (auto* render = object().world().GetSystem<RenderSystem>()) {
        // Zero means not numbered yet; keeping the first number lets a renderer that is switched
        // off and on hold its place among ties.
        if (!sequence_) sequence_ = render->NextSequence();
        render->AddRenderer(this);
    }
}

void Renderer::OnDisable() {
    if (auto* render = object().world().GetSystem<RenderSystem>()) render->RemoveRenderer(this);
}

SortKey Renderer::sortKey() const { return MakeSortKey(object(), {sortingLayer.rank(), sortingOrder, sequence_}); }

}  // namespace engine
