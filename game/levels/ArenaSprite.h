#pragma once
// On a fight HUD circle: whenever shown, its image takes the loaded arena's circle base, so the
// HUD matches the arena it is drawn over. An arena without one keeps the authored image.
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

class ArenaSprite : public engine::Component {
public:
    static void Fields(engine::FieldList<ArenaSprite>&) {}
    void OnEnable() override;
};
