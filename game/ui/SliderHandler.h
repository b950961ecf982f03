#pragma once
// Gives a slider its click sound when it is pressed.
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvents.h"

class SliderHandler : public engine::Component, public engine::PointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEvent&) override {
        if (auto* audio = object().world().GetSystem<engine::AudioSystem>()) audio->Play("Ui Toggle Click", 1);
    }
};
