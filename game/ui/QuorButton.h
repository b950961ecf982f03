#pragma once
// The base of every pressable control: the UI toolkit's pointer events become three hooks
// (OnDown, OnUp, OnClick) gated by the button's own `interactable` flag. A release always runs
// OnUp, even on a button that is not interactable, so a look pressed before a lock comes back.
// One press is tracked per button: a second finger on the same button shares it.
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Object;
class Image;
}

class QuorButton : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerClickHandler,
                   public engine::PointerEnterHandler,
                   public engine::PointerExitHandler {
public:
    bool isPointerDown = false;
    bool interactable = true;
    engine::Handle<engine::Object> parts;  // the visual parts, found at creation

    static void Fields(engine::FieldList<QuorButton>& f) { f("interactable", &QuorButton::interactable); }
    /// Finds the parts and copies the "Base" part's sprite onto the button's own image.
    void Awake() override;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;
    bool TakesClick() const override { return isActiveAndEnabled() && interactable; }
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    virtual void SetInteractable(bool isInteractable) { interactable = isInteractable; }
    /// The child "Parts".
    virtual engine::Object* GetParts();
    virtual void OnClick() {}
    virtual void OnDown() {}
    virtual void OnUp() {}

protected:
    engine::Object* Parts() const { return parts.Get(); }
    /// The image of the parts' child `name`, or nullptr.
    engine::Image* PartImage(const char* name) const;
};
