#pragma once
// Stand-in until the how-to-play screen lands: the page index and take-over flag that the
// game hub resets when the screen opens; turning pages shows nothing yet.
#include "engine/scene/Component.h"

class HowToPlay : public engine::Component {
public:
    bool takeOver = false;
    int currentPageIndex = 0;
    void TakeOver(bool value) { takeOver = value; }
    void UpdatePage() {}
};
