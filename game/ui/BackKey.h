#pragma once
// A key that leaves a screen the way its back button does: while the screen shows, a press of
// `key` (an SDL key name, "escape" unless authored) runs the bound handlers, which keep their own
// input gate.
#include <string>

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

class BackKey : public engine::Component {
public:
    std::string key = "escape";
    engine::UiEvent<> onBack;

    static void Fields(engine::FieldList<BackKey>& f) { f("key", &BackKey::key)("onBack", &BackKey::onBack); }
    void Update() override;
};
