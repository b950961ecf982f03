#pragma once
// Stand-in until the screen manager lands: the single entry DoUiAction, whose action completes
// on the next tween tick (unscaled) and then calls its onFinish, with the two input gates and
// the gold per star. It keeps the actions asked for, in order, so a run can be followed.
// It sits on the root UI object "UiManager".
#include <functional>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

class UiManager : public engine::Component {
public:
    enum class UiActions {
        GameStartScreenTransition = 0, TitleScreenIn = 1, MainMenuOut = 2, GameplayUiIn = 3, GameplayUiOut = 4,
        PauseMenuIn = 5, PauseMenuOut = 6, PauseAndFightOut = 7, GameplayHudIn = 8, GameplayHudOut = 9,
        FightWonIn = 10, FightWonOut = 11, WinnerOut = 12, WinMenuIn = 13, WinMenuOut = 14, SettingsIn = 15,
        SettingsOut = 16, CustomizeControls1pIn = 17, CustomizeControls1pOut = 18, CustomizeControls2pIn = 19,
        CustomizeControls2pOut = 20, ShareButtonOut = 23, ShareOptionsIn = 24, HowToPlayIn = 25, HowToPlayOut = 26,
        TransitionIn = 27, TransitionOut = 28, LevelsIn = 29, LevelsOut = 30, ActiveLevelGroupLeft = 31,
        ActiveLevelGroupRight = 32, NotActiveLevelGroupLeft = 33, NotActiveLevelGroupRight = 34, PractiseIn = 35,
        TutorialIn = 36, LevelEndIn = 37, LevelEndOut = 38, LevelEndXpGain = 39, LevelEndGoldGain = 40,
        LevelEndWinButtonsIn = 41, LevelEndLostButtonsIn = 42, ReviveIn = 43, ReviveOut = 44, DoRevive = 45,
        DoCoinDoubler = 46, VSSettingsIn = 47, VSSettingsOut = 48, CustomizationIn = 49,
        ActiveCustomizationGroupLeft = 50, ActiveCustomizationGroupRight = 51, NotActiveCustomizationGroupLeft = 52,
        NotActiveCustomizationGroupRight = 53, ShowAlert = 54, HideAlert = 55, ModeUnlock = 56,
    };

    static engine::Handle<UiManager> i;

    bool uiInputActive = true;
    bool inTransition = true;
    int goldPerStar = 0;
    /// Stand-in record: every action asked for, in order.
    std::vector<UiActions> requestedActions;

    static void Fields(engine::FieldList<UiManager>& f) { f("goldPerStar", &UiManager::goldPerStar); }
    void Awake() override;
    void DoUiAction(UiActions uiAction, std::function<void()> onFinish = {});
};
