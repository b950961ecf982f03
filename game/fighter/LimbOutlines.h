#pragma once
// Draws the outline of every limb collider of its fighter through the renderer's debug drawing,
// so a fighter can be watched standing, walking and falling until its pictures exist. Turns the
// debug drawing on when the fighter starts in a world that renders.
#include "engine/scene/Component.h"

namespace engine {
class DebugDraw;
}

class LimbOutlines : public engine::Component {
public:
    void Start() override;
    void Draw(engine::DebugDraw& draw) const;
};
