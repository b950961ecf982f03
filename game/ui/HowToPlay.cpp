/*
 * Steps through the help pages and switches the demonstration fighter between AI and player. The
 * page index goes to the "Tutorial" blackboard, and the round is stopped and set up again around a
 * page or control change. While the AI plays, Update copies changes in its button state to the
 * on-screen buttons; while the player has control, Update does nothing. takeOver is the shared
 * switch: it has to be set before HandFightButtons and the round calls, which all read it.
 */
#include "game/ui/HowToPlay.h"

#include "engine/graph/GraphSystem.h"
#include "engine/ui/Text.h"
#include "game/ai/AiInput.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/fighter/HumanidController.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/SkrimInputButton.h"
#include "game/ui/UiManager.h"

namespace {
constexpr const char* kTermPrefix = "help screen/";
}  // namespace

void HowToPlay::Methods(engine::MethodList<HowToPlay>& m) {
    m("NextPageButtonPressed", &HowToPlay::NextPageButtonPressed)("PrevPageButtonPressed", &HowToPlay::PrevPageButtonPressed);
}

void HowToPlay::Start() {
    for (auto [path, button] : {std::pair{"Offense Button", &offenseButton}, std::pair{"Defense Button", &defenseButton}})
        if (engine::Object* o = object().FindChild(path)) *button = o->GetComponent<SkrimInputButton>();
    UpdatePage();
}

void HowToPlay::UpdatePage() {
    // The index is used unchecked on the next line, so it must already be within pageNames.
    engine::Graphs().GlobalBlackboard("Tutorial").Set("currentTutorialIndex", currentPageIndex);
    const std::string& page = pageNames[static_cast<size_t>(currentPageIndex)];
    if (engine::Object* o = object().FindChild("Panel/Page Name"))
        if (auto* text = o->GetComponent<LocalizedText>()) text->SetTerm(kTermPrefix + page);
    if (engine::Object* o = object().FindChild("Panel/Page Number"))
        if (auto* text = o->GetComponent<engine::Text>())
            text->SetText(std::to_string(currentPageIndex + 1) + "/" + std::to_string(pageNames.size()));
    if (engine::Object* o = object().FindChild("Panel/Help Text"))
        if (auto* text = o->GetComponent<LocalizedText>()) text->SetTerm(kTermPrefix + page + " Help Text");
}

void HowToPlay::ChangePage(int step) {
    GameManager* game = GameManager::i.Get();
    // Control goes back to the AI without a restart of its own: the page change restarts the
    // round once, so the fighters walk back to their spawns only once.
    if (takeOver) ReleaseControl();
    // takeOver is false by now in either case, so a page change always resumes with the AI in
    // control.
    if (game) game->StopHowToPlayRound(takeOver);
    currentPageIndex = Quor::Utils::ContainIndexInLength(currentPageIndex + step, static_cast<int>(pageNames.size()));
    // Puts the new index on the blackboard before the round that demonstrates it is set up.
    UpdatePage();
    if (game) game->SetupHowToPlayRound(takeOver, false);
}

void HowToPlay::Reset() {
    ReleaseControl();
    currentPageIndex = 0;
    UpdatePage();
}

void HowToPlay::ReleaseControl() {
    // Cleared first, because HandFightButtons takes the buttons' interactable state from it.
    takeOver = false;
    HandFightButtons();
    if (UiManager* ui = UiManager::i.Get()) ui->SetTakeOverButtonState(false);
}

void HowToPlay::TakeOver() { TakeOver(!takeOver); }

// Restarts the round even when the value does not change.
void HowToPlay::TakeOver(bool newTakeOver) {
    takeOver = newTakeOver;
    ProcessTakeOver();
}

void HowToPlay::ProcessTakeOver() {
    HandFightButtons();
    if (GameManager* game = GameManager::i.Get()) {
        game->StopHowToPlayRound(takeOver);
        game->SetupHowToPlayRound(takeOver, false);
    }
    // Only taking control is logged, with the zero-based page index; handing it back is not.
    if (takeOver)
        AnalyticsManager::LogEvent(AnalyticsManager::TAKE_OVER, AnalyticsManager::TAKE_OVER_PAGE,
                                   static_cast<int64_t>(currentPageIndex));
}

void HowToPlay::HandFightButtons() {
    for (SkrimInputButton* button : {offenseButton.Get(), defenseButton.Get()}) {
        if (!button) continue;
        button->SetInteractable(takeOver);
        // Releases a press still on show from the previous controller, which would otherwise stay
        // down.
        button->OnUp();
    }
    // Matches the released buttons. If the AI is holding a button when mirroring resumes, Update
    // sees a change from false to true and shows the press.
    aiPreviousOffense = aiPreviousDefense = false;
}

AiInput* HowToPlay::Player1AiInput() {
    // Looks again whenever the handle is empty, so a fighter that appears later is picked up;
    // until then the result is null and Update skips the frame.
    if (!player1AiInput.Get())
        if (GameManager* game = GameManager::i.Get())
            if (HumanidController* fighter = game->Player1()) player1AiInput = fighter->GetComponent<AiInput>();
    return player1AiInput.Get();
}

void HowToPlay::Mirror(SkrimInputButton* button, bool was, bool now) {
    // Acts on changes only, so a held button gets one OnDown, not one per frame.
    if (!button || was == now) return;
    if (now) button->OnDown();
    else button->OnUp();
}

void HowToPlay::Update() {
    if (takeOver) return;
    AiInput* ai = Player1AiInput();
    if (!ai) return;
    Mirror(offenseButton.Get(), aiPreviousOffense, ai->offenseDown);
    Mirror(defenseButton.Get(), aiPreviousDefense, ai->defenseDown);
    aiPreviousOffense = ai->offenseDown;
    aiPreviousDefense = ai->defenseDown;
}
