#pragma once
// The fight button of the one-player layouts: its press squashes only vertically, its particle
// can cover the whole screen, and it mirrors its base instead of its icon: a name with "2"
// mirrors on "DEFENSE", one without on "OFFENSE". It replaces its base's creation, enable and
// start entirely (no sprite copy, no mask lookup: the mask is whatever content gives).
#include "game/ui/SkrimInputButton.h"

class SinglePlayerSkrimInputButton : public SkrimInputButton {
public:
    bool scaleInputParticle = true;

    static void Fields(engine::FieldList<SinglePlayerSkrimInputButton>& f);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDown() override;

    static void SetBaseFacing(engine::Object& button);
};
