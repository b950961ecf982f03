// The screen transitions during a fight: the gameplay bar, the HUD, the fight buttons, the
// pause menu and the two-player result.
#include "engine/scene/Object.h"
#include "game/core/LoadedLevelManager.h"
#include "game/seams/ScreenPeers.h"
#include "game/ui/UiManager.h"

using A = UiManager::UiActions;

// Both debug switches are needed: the no-HUD one has no effect outside screenshot mode.
bool UiManager::ScreenshotsWithoutHud() const { return ScreenPeers::DebugScreenshots() && ScreenPeers::DebugNoHud(); }

bool UiManager::ScreenshotsWithoutControls() const {
    return ScreenPeers::DebugScreenshots() && ScreenPeers::DebugNoPlayerControls();
}

UiManager::GroupRow UiManager::ControlsOutRow() const {
    std::string controls = GetControlsGroupName();
    return {controls, "Out", controls};
}

// Adds twelve rows: for each of the two players, slots 1 to 5 and then the points base. Rows are
// appended, so the caller can put its own before or after them.
void UiManager::AppendHudTeardown(GroupTable& table) {
    for (const char* player : {"Gameplay Hud/Player 1", "Gameplay Hud/Player 2"}) {
        std::string scored = std::string(player) + "/Points Scored";
        for (int slot = 1; slot <= 5; ++slot) table.push_back({scored, std::to_string(slot) + " Remove", ""});
        table.push_back({std::string(player) + "/Points Base", "Out Alpha", "Gameplay Hud"});
    }
}

void UiManager::GameplayUiIn(Callback onFinish) {
    // Leaves before the gate is set, so inTransition is not left on with no tween to clear it.
    if (ScreenshotsWithoutHud()) return;
    inTransition = true;
    SetChildActive("Gameplay Ui", true);
    SetupGameplayUi();
    ProcessTweenGroup("Gameplay Ui", "In", ClearGateThen(std::move(onFinish)));
}

// Does not touch the inTransition gate. A level marked noHud gets neither HUD nor fight buttons
// from here, and with no level loaded the ordinary HUD is used.
void UiManager::GameplayHudIn() {
    const LoadedLevelManager* level = LoadedLevelManager::I();
    if (level && level->levelData.noHud) return;
    bool bonus = level && level->levelType == LoadedLevelManager::LevelType::bonus;
    if (!bonus) {
        SetChildActive("Gameplay Hud", true);
        SetupGameplayHud();
        // In screenshot mode the HUD is still activated and set up; only its entrance is skipped.
        if (!ScreenshotsWithoutHud()) {
            ProcessTweenGroup("Gameplay Hud/Player 1/Points Base", "In Alpha");
            ProcessTweenGroup("Gameplay Hud/Player 2/Points Base", "In Alpha");
        }
    } else {
        SetChildActive("Bonus Hud", true);
        SetupBonusHud();
        if (!ScreenshotsWithoutHud()) ProcessTweenGroup("Bonus Hud", "In");
    }
    if (ScreenshotsWithoutControls()) return;
    const GameManager* game = GameManager::i.Get();
    // A tutorial in Comp mode does not count here and goes on to show the buttons. Without a game
    // manager both tests are false and the buttons appear too.
    bool tutorialOfAPlayerMode = game && game->currentState == GameManager::GameStates::Tutorial &&
                                 game->currentGameMode != GameManager::GameMode::Comp;
    // The how-to-play screen carries its own pair of fight buttons.
    bool howToPlay = game && game->currentState == GameManager::GameStates::HowToPlay;
    if (tutorialOfAPlayerMode || howToPlay) return;
    std::string controls = GetControlsGroupName();
    SetChildActive(controls, true);
    ProcessTweenGroup(controls, "In");
}

// True means the action belongs to this group, even when there is nothing to play. On false
// onFinish has not been moved from, so the caller still holds it.
bool UiManager::DoFightAction(UiActions a, Callback& onFinish) {
    switch (a) {
    case A::GameplayUiIn: GameplayUiIn(std::move(onFinish)); return true;
    case A::GameplayUiOut: ScreenOut("Gameplay Ui", std::move(onFinish)); return true;
    case A::PauseMenuIn:
        SetChildActive("Pause Menu", true);
        inTransition = true;
        SetupPauseMenu();
        // Both routes open the gate again at the end: the table call through its true argument,
        // the single group through ClearGateThen.
        if (showingEquipInPause) ProcessTweenGroups({{"Pause Menu", "In", ""}, {"Pause Menu", "Equip In", ""}}, true);
        else ProcessTweenGroup("Pause Menu", "In", ClearGateThen({}));
        return true;
    case A::PauseMenuOut: {
        inTransition = true;
        engine::Object* equip = Child("Pause Menu/Equip");
        // What is on screen now decides, not showingEquipInPause: an inactive or absent equip
        // panel takes the plain route.
        if (equip && equip->activeSelf())
            ProcessTweenGroups({{"Pause Menu", "Out", ""}, {"Pause Menu", "Equip Out", "Pause Menu"}}, true,
                               std::move(onFinish));
        else
            ProcessTweenGroup("Pause Menu", "Out", [me = self(), onFinish = std::move(onFinish)] {
                // The callback holds a handle instead of this, because the manager may be gone
                // when the tween ends; onFinish is still called then.
                if (me) me->OnFinishTasks("Pause Menu", false, false, onFinish);
                else if (onFinish) onFinish();
            });
        return true;
    }
    // Everything leaves in one table of fourteen rows (twelve for the HUD, the controls and the
    // pause menu), so onFinish is handed over once for all of them.
    case A::PauseAndFightOut: {
        inTransition = true;
        GroupTable table;
        AppendHudTeardown(table);
        table.push_back(ControlsOutRow());
        table.push_back({"Pause Menu", "Out", "Pause Menu"});
        ProcessTweenGroups(table, true, std::move(onFinish));
        return true;
    }
    case A::GameplayHudIn: GameplayHudIn(); return true;
    case A::FightWonIn:
        inTransition = true;
        SetChildActive("Winner", true);
        SetChildActive("Win Menu", true);
        SetupTwoPlayerWinMenu();
        ResetFightWonIn();
        // Timed by the banner's own "In" group and not by the table below, whose other rows may
        // run longer. The handle guards against the manager going away in the meantime.
        AfterGroupDuration("Winner", "In", [me = self()] {
            if (me) me->FightWonTextLanded();
        });
        ProcessTweenGroups({{"Win Menu", "In", ""},
                            {"Winner", "In", ""},
                            {"Winner", "Up", ""},
                            {"Gameplay Hud/Player 1/", "Side", ""},
                            {"Gameplay Hud/Player 2/", "Side", ""},
                            ControlsOutRow()},
                           true, std::move(onFinish));
        return true;
    // The same teardown as PauseAndFightOut, with the win menu and the banner in place of the
    // pause menu: fifteen rows.
    case A::FightWonOut: {
        inTransition = true;
        GroupTable table;
        AppendHudTeardown(table);
        table.push_back(ControlsOutRow());
        table.push_back({"Win Menu", "Out", "Win Menu"});
        table.push_back({"Winner", "Out", "Winner"});
        ProcessTweenGroups(table, true, std::move(onFinish));
        return true;
    }
    case A::PractiseIn:
        // Only the gameplay bar sets and clears the gate; the controls below play alongside it
        // without a callback. They are named directly here and not through GetControlsGroupName.
        GameplayUiIn({});
        if (!ScreenshotsWithoutControls()) {
            SetChildActive("One Player Controls", true);
            ProcessTweenGroup("One Player Controls", "In");
        }
        return true;
    // Accepted with nothing to play, unlike the default, which reports an action that is not
    // handled here.
    case A::GameplayHudOut:
    case A::WinnerOut:
    case A::WinMenuIn:
    case A::WinMenuOut: return true;
    default: return false;
    }
}
