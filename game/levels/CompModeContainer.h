#pragma once
// A daily competition card on the title screen. The card's place among its parent's children
// is its Comp mode index.
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class CompModeContainer : public engine::Component {
public:
    static void Fields(engine::FieldList<CompModeContainer>&) {}
    static void Methods(engine::MethodList<CompModeContainer>& m) {
        m("PlayButton", &CompModeContainer::PlayButton)("LeaderboardButton", &CompModeContainer::LeaderboardButton);
    }

    /// Starts the day's first level of this card's mode; ignored while a screen transition runs
    /// or UI input is off.
    void PlayButton();
    /// No leaderboard service yet: logs "Leaderboard Button".
    void LeaderboardButton();
};
