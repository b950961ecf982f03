/*
 * Turns pointer events into the OnDown, OnUp and OnClick hooks. isPointerDown remembers a press
 * that began on this button, so sliding off shows it released and sliding back shows it pressed
 * again.
 */
#include "game/ui/QuorButton.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

void QuorButton::Awake() {
    parts = GetParts();
    // The button's own image takes the sprite of its "Base" part, if both images exist.
    if (auto* base = PartImage("Base"))
        if (auto* own = GetComponent<engine::Image>()) own->sprite = base->sprite;
}

engine::Object* QuorButton::GetParts() { return object().FindChild("Parts"); }

engine::Image* QuorButton::PartImage(const char* name) const {
    engine::Object* p = Parts();
    engine::Object* child = p ? p->FindChild(name) : nullptr;
    return child ? child->GetComponent<engine::Image>() : nullptr;
}

void QuorButton::OnPointerDown(const engine::PointerEvent&) {
    if (!isActiveAndEnabled() || !interactable) return;
    isPointerDown = true;
    OnDown();
}

void QuorButton::OnPointerClick(const engine::PointerEvent&) {
    if (!isActiveAndEnabled() || !interactable) return;
    OnClick();
    OnUp();
}

void QuorButton::OnPointerEnter(const engine::PointerEvent&) {
    // A pointer pressed elsewhere and dragged in has not set the flag and causes no press.
    if (isPointerDown) OnDown();
}

void QuorButton::OnPointerExit(const engine::PointerEvent&) {
    if (isPointerDown) OnUp();
}

void QuorButton::OnPointerUp(const engine::PointerEvent&) {
    // Not guarded by interactable, so a button disabled during a press still drops the flag.
    isPointerDown = false;
    OnUp();
}
