#pragma once
// The settings panel: sound and music sliders and the tips toggle. They edit the values in
// memory; only the panel's back button saves them.
#include "engine/base/Json.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class Settings : public engine::Component {
public:
    engine::ObjectRef soundSlider, musicSlider, showTipsToggle;

    static void Fields(engine::FieldList<Settings>& f);
    static void Methods(engine::MethodList<Settings>& m);
    /// The first time the panel shows, it reads the saved values.
    void OnEnable() override;
    void SoundChange();
    void MusicChange();
    void ShowTipsChange(bool isOn);

private:
    bool read_ = false;
};
