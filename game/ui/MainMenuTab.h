#pragma once
// One tab of the title screen's mode list: the selected tab stands where it was authored, the
// others stand `tabIndent` units to the right, tucked behind the list.
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

class MainMenuTab : public engine::Component {
public:
    float tabIndent = 0;

    static void Fields(engine::FieldList<MainMenuTab>& f) { f("tabIndent", &MainMenuTab::tabIndent); }
    void Awake() override;
};
