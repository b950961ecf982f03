/*
 * Compares the clip's height with the last one seen on each update and, when it differs, resizes
 * the panel and its frame. Awake finds the clip and Start measures it again, so only later changes
 * cause a resize.
 */
#include "game/ui/ClipPlayerPanelScaler.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kPanelMargin = 100, kFrameMargin = 2;  // canvas units above the clip's height

// Null in gives null out, so calls can be nested when a level of the hierarchy is absent.
engine::Object* FirstChild(const engine::Object* o) {
    auto kids = o ? o->children() : std::vector<engine::Object*>{};
    return kids.empty() ? nullptr : kids.front();
}

void SetHeight(engine::Object* o, float height) {
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}
}  // namespace

void ClipPlayerPanelScaler::Awake() {
    if (engine::Object* clip = FirstChild(FirstChild(&object()))) clipRt = clip->GetComponent<engine::RectTransform>();
    previousSize = ClipHeight();
}

void ClipPlayerPanelScaler::Start() { previousSize = ClipHeight(); }

float ClipPlayerPanelScaler::ClipHeight() const { return clipRt ? clipRt->rect().size().y : 0; }

void ClipPlayerPanelScaler::Update() {
    float height = ClipHeight();
    if (!clipRt || height == previousSize) return;
    previousSize = height;
    // A clip 300 high gives a panel of 400 and a frame of 302.
    SetHeight(&object(), height + kPanelMargin);
    SetHeight(FirstChild(&object()), height + kFrameMargin);
}
