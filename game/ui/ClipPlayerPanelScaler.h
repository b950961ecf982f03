#pragma once
// Keeps the win menu's clip panel fitted to the clip image (its first child's first child),
// whose height follows the clip being played: the panel 100 units taller, its frame 2.
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

class ClipPlayerPanelScaler : public engine::Component {
public:
    engine::Handle<engine::RectTransform> clipRt;
    float previousSize = 0;

    static void Fields(engine::FieldList<ClipPlayerPanelScaler>&) {}
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float ClipHeight() const;
};
