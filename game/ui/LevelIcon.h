#pragma once
// One icon of a tracker row: icon i stands for arena i + 1 (or page i + 1 of the customisation
// screen). The active icon marks the page on show and cannot be pressed; pressing another pages
// there in one slide.
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class LevelIcon : public engine::Component {
public:
    engine::Handle<engine::Object> baseImage, activeImage;  // "Images/Base", "Images/Active"
    bool isActive = false;

    static void Fields(engine::FieldList<LevelIcon>&) {}
    static void Methods(engine::MethodList<LevelIcon>& m) { m("ButtonPressed", &LevelIcon::ButtonPressed); }
    void Awake() override;
    void SetActive();
    void SetNotActive();
    void ButtonPressed();

private:
    void SetButtonInteractable(bool interactable);
};
