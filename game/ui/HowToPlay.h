#pragma once
// The how-to-play screen: five pages, each demonstrated by the team-one fighter whose AI tree
// picks the page's move from the "Tutorial" board's "currentTutorialIndex". The screen's fight
// buttons show the AI's presses until the player takes over; taking over restarts the round
// with the player in control. Its texts and buttons are the screen's children "Panel/Page Name",
// "Panel/Page Number", "Panel/Help Text", "Defense Button" and "Offense Button".
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/Component.h"

class AiInput;
class SkrimInputButton;

class HowToPlay : public engine::Component {
public:
    int currentPageIndex = 0;
    std::vector<std::string> pageNames{"Punch", "Splits", "Head Butt", "Arm Breaker", "Movement Tip"};
    engine::Handle<SkrimInputButton> offenseButton, defenseButton;
    bool aiPreviousOffense = false;
    bool aiPreviousDefense = false;
    bool takeOver = false;

    void Start() override;
    void Update() override;

    /// Writes the page to the demonstration's board and shows its title, counter and help.
    void UpdatePage();
    /// The screen as it opens: page one, demonstrating. Starts no round (the caller does).
    void Reset();
    /// Hands the fighter back to the AI and the icon back to "take over", without a restart.
    void ReleaseControl();
    static void Methods(engine::MethodList<HowToPlay>& m);
    void NextPageButtonPressed() { ChangePage(1); }
    void PrevPageButtonPressed() { ChangePage(-1); }
    /// Toggles, or sets, who controls the demonstration fighter, and restarts its round.
    void TakeOver();
    void TakeOver(bool newTakeOver);
    void ProcessTakeOver();
    /// The AI of team one's fighter, looked up once it exists.
    AiInput* Player1AiInput();

private:
    void ChangePage(int step);
    /// The fight buttons take touches exactly while taken over, and show released.
    void HandFightButtons();
    static void Mirror(SkrimInputButton* button, bool was, bool now);
    engine::Handle<AiInput> player1AiInput;
};
