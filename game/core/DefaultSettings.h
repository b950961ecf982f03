#pragma once
// The authored default layout of the six fight buttons (content/data/DefaultSettings.json):
// a scale and a position each, in the order of the fight-button names.
#include "engine/base/Json.h"

struct ButtonSettings {
    float scale = 1;
    float x = 0;
    float y = 0;
    static void Fields(engine::FieldList<ButtonSettings>& f) {
        f("scale", &ButtonSettings::scale)("x", &ButtonSettings::x)("y", &ButtonSettings::y);
    }
};

struct DefaultSettings {
    ButtonSettings Button1pDefense, Button1pOffense, Button2pDefensePlayer1, Button2pOffensePlayer1,
        Button2pDefensePlayer2, Button2pOffensePlayer2;
    static void Fields(engine::FieldList<DefaultSettings>& f) {
        using D = DefaultSettings;
        f("Button1pDefense", &D::Button1pDefense)("Button1pOffense", &D::Button1pOffense)(
            "Button2pDefensePlayer1", &D::Button2pDefensePlayer1)("Button2pOffensePlayer1", &D::Button2pOffensePlayer1)(
            "Button2pDefensePlayer2", &D::Button2pDefensePlayer2)("Button2pOffensePlayer2", &D::Button2pOffensePlayer2);
    }
};
