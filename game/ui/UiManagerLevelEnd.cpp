// The fight result banner, the level-end screen set-up, the star award and the gold it pays.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/locale/Format.h"
#include "engine/locale/TextCase.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LoadedLevelManager.h"
#include "game/fighter/GeneratorHumanid.h"
#include "game/fighter/HumanidController.h"
#include "game/levels/CameraManager.h"
#include "game/levels/LevelsManager.h"
#include "game/seams/ScreenPeers.h"
#include "game/services/AdManager.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/Translate.h"
#include "game/ui/UiManager.h"

using engine::Color;
using engine::Object;
using GS = GameManager::GameStates;
using Mode = GameManager::GameMode;

namespace {
constexpr const char* kStars = "Level End/Win Panel/Star Group/Stars/Star ";
constexpr const char* kWinGoldText = "Level End/Win Panel/Gold Panel/Gold Group/Text";
constexpr const char* kNoBreakSpace = "\u00A0";

const GameManager* Game() { return GameManager::i.Get(); }
bool IsState(GS state) { return Game() && Game()->currentState == state; }
bool IsMode(Mode mode) { return Game() && Game()->currentGameMode == mode; }
bool IsBonusLevel() {
    const LoadedLevelManager* level = LoadedLevelManager::I();
    return level && level->levelType == LoadedLevelManager::LevelType::bonus;
}
int MaxScore() {
    const LoadedLevelManager* level = LoadedLevelManager::I();
    return level ? level->MaxScore() : 1;
}

const GeneratorHumanid* Generator(const HumanidController* fighter) {
    return fighter ? fighter->GetComponentInParent<GeneratorHumanid>() : nullptr;
}

/// The win panel's gold: one- and two-digit values padded to three characters with no-break spaces.
std::string PaddedGold(float value) {
    // Rounds down, so a running count does not show a coin before it is reached: 9.7 gives "9"
    // plus two no-break spaces, 42 gives "42" plus one, and 120 stays as it is.
    std::string text = std::to_string(static_cast<long long>(std::floor(value)));
    if (text.size() == 1) return text + kNoBreakSpace + kNoBreakSpace;
    if (text.size() == 2) return text + kNoBreakSpace;
    return text;
}
}  // namespace

// The comparison is strict, so a draw is not a win for player one. Index 0 holds player one's
// points and index 1 the opponent's.
bool UiManager::DidPlayerOneWin() const {
    const GameManager* game = Game();
    return game && game->scores[1] < game->scores[0];
}

// Grades the win by how far the opponent stayed below the maximum score. With a maximum of 5, an
// opponent on 4 gives 1 star, on 3 gives 2, and on 2 or less gives 3. An opponent on 5 also falls
// through to 3, so the result has a meaning only after player one has won.
int UiManager::CalcStarsWillWin() const {
    int s = Game() ? Game()->scores[1] : 0;
    int m = MaxScore();
    return m == s + 1 ? 1 : m == s + 2 ? 2 : 3;
}

// Aims for a factor that adds about three stars' worth of gold to the total. With 100 gold per
// star, a total of 100 gives round(4.01) = 4, a total of 600 gives round(1.51) = 2, and a total of
// 10 gives 31, cut to 10. The total is a divisor, so the caller must rule out zero first.
float UiManager::BonusCoinMultiplier(int goldPerStar, float totalGold) {
    return std::clamp(std::round(3.f * static_cast<float>(goldPerStar) / totalGold + 1.01f), 2.f, 10.f);
}

// Chooses the banner's words and colours from scores, mode and state, and gives matching colours
// to the text, the flash and the confetti. It starts nothing; FightWonTextLanded plays the effects
// coloured here.
void UiManager::SetFightWonText() {
    Object* winner = Child("Winner");
    auto kids = winner ? winner->children() : std::vector<Object*>{};
    engine::Text* text = kids.empty() ? nullptr : kids.front()->GetComponent<engine::Text>();
    GameManager* game = GameManager::i.Get();
    if (!text || !game) {
        engine::LogError("UiManager", "\"Winner\" needs a text as its first child");
        return;
    }
    const GeneratorHumanid* p1 = Generator(game->Player1());
    const GeneratorHumanid* p2 = Generator(game->Player2());
    Color c1 = p1 ? p1->color : Color::White(), c2 = p2 ? p2->color : Color::White();
    std::string n1 = p1 ? p1->colorName : "Red", n2 = p2 ? p2->colorName : "Blue";
    const auto& scores = game->scores;
    std::string result;
    Color textColor = c1, flashColor = c1;
    engine::MinMaxColor confettiColor(c1);
    bool gradient = false;
    if (game->currentGameMode != Mode::OnePlayer) {
        if (scores[1] < scores[0]) {
            result = n1 + " Wins";
        } else if (scores[0] == scores[1]) {
            result = "Double KO";
            textColor = flashColor = Color::White();
            confettiColor.min = c1;
            confettiColor.max = c2;
            gradient = true;
        } else {
            result = n2 + " Wins";
            textColor = flashColor = c2;
            confettiColor = engine::MinMaxColor(c2);
        }
        // A shutout replaces the words but keeps the winner's colours: with a maximum of 5, both
        // 5-0 and 0-5 read "Undisputed".
        int top = std::max(scores[0], scores[1]), bottom = std::min(scores[0], scores[1]);
        if (top == MaxScore() && bottom == 0) result = "Undisputed";
    } else if (IsBonusLevel()) {
        result = "Times up";
    } else if (scores[1] < scores[0] || game->currentState == GS::Tutorial) {
        result = game->currentState == GS::Tutorial ? "Ready to fight" : "You win";
    } else {
        result = "You Lost";
        textColor = flashColor = c2;
        confettiColor = engine::MinMaxColor(c2);
    }
    // The upper-case result is part of the translation key, not the shown words: "You win" looks
    // up "win text/YOU WIN".
    text->SetText(Translate("win text/" + engine::ToUpper(result)));
    text->color = textColor;
    text->enableVertexGradient = gradient;
    if (gradient) text->colorGradient = {.topLeft = c1, .topRight = c1, .bottomLeft = c2, .bottomRight = c2};
    // The flash keeps its present alpha because SetWinFlashAlpha drives that channel separately;
    // taking over the fighter's alpha could make the flash visible too early.
    if (auto* flash = winFlash.Get<engine::Image>()) flash->color = Color{flashColor.r, flashColor.g, flashColor.b, flash->color.a};
    for (const engine::ObjectRef& ref : confetti)
        if (auto* particles = ref.Get<engine::ParticleSystem>()) particles->startColor = confettiColor;
}

// Fires the effects for the moment the banner lands. SetFightWonText has to run first, or the
// flash and confetti keep the colours of an earlier result.
void UiManager::FightWonTextLanded() {
    if (CameraManager* camera = CameraManager::i.Get()) camera->DoShake("Win Shake");
    // Two yoyo loops take the alpha up to winFlashAmount and back to where it began. The unscaled
    // clock keeps the flash at its own speed when game time is slowed, and both lambdas test their
    // references because the tween may outlive the image or this object.
    if (auto* flash = winFlash.Get<engine::Image>())
        engine::Tweens().To<float>([h = engine::Handle<engine::Image>(flash)] { return h ? h->color.a : 0.f; },
                                   [me = self()](float a) { if (me) me->SetWinFlashAlpha(a); }, winFlashAmount,
                                   {.duration = winFlashDuration, .loops = 2, .loopType = engine::LoopType::Yoyo,
                                    .clock = engine::TweenClock::Unscaled});
    for (const engine::ObjectRef& ref : confetti)
        if (auto* particles = ref.Get<engine::ParticleSystem>()) particles->Play();
}

void UiManager::SetWinFlashAlpha(float x) {
    if (auto* flash = winFlash.Get<engine::Image>()) flash->color.a = x;
}

void UiManager::ResetWinTextPosition() {
    if (Object* text = Child("Winner/Text"))
        if (auto* rect = text->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, initialWinTextPositionY});
}

// Prepares the level-end screen, testing for a bonus level first, then a win or the tutorial, then
// a loss. It records the stars held before the award, so it must run ahead of DoStars, which saves
// new ones and pays by the difference.
void UiManager::SetupLevelEnd(bool playerOneWon) {
    SetChildActive("Level End/Alert", false);
    const GameManager* game = Game();
    // Sets the five groups together so that nothing from the previous result stays visible. A win
    // passes false for its own buttons, which leaves them hidden at this stage.
    auto showPanels = [this](bool win, bool winButtons, bool loseButtons, bool bonus, bool bonusButtons) {
        SetChildActive("Level End/Win Panel", win);
        SetChildActive("Level End/Win Buttons", winButtons);
        SetChildActive("Level End/Lose Buttons", loseButtons);
        SetChildActive("Level End/Bonus Panel", bonus);
        SetChildActive("Level End/Bonus Buttons", bonusButtons);
    };
    // Reads goldToGiveMultiplier for the label, so the multiplier must be set before the call.
    auto offerDoubler = [this](const std::string& panel, bool interactable) {
        SetChildActive(panel + "/Increase", true);
        if (Object* button = Child(panel + "/Increase/Button"))
            if (auto* skrim = button->GetComponent<SkrimButton>()) skrim->SetInteractable(interactable);
        SetText(panel + "/Increase/Button/Parts/Text",
                engine::Format("{0}{1}", {Translate("RTL/coins x2"), static_cast<int>(goldToGiveMultiplier)}));
    };
    if (IsBonusLevel()) {
        showPanels(false, false, false, true, true);
        float total = game ? game->totalBonusLevelGoldGained : 0;
        SetText("Level End/Bonus Panel/Gold Panel/Gold Group/Text", std::to_string(static_cast<long long>(std::floor(total))));
        // The total is tested before BonusCoinMultiplier divides by it, so a round that earned
        // nothing gets no offer.
        if (total > 0 && (AdManager::i && AdManager::i->IsRewardedAdReady())) {
            goldToGiveMultiplier = BonusCoinMultiplier(goldPerStar, total);
            offerDoubler("Level End/Bonus Panel/Gold Panel", true);
        } else {
            SetChildActive("Level End/Bonus Panel/Gold Panel/Increase", false);
        }
    } else if (playerOneWon || IsState(GS::Tutorial)) {
        showPanels(true, false, false, false, false);
        const LoadedLevelManager* level = LoadedLevelManager::I();
        levelBeatenStatusBeforeStarAward = level && level->HasLoadedLevelBeenBeaten();
        // DoStars overwrites the saved count before the stars have finished dropping, so DropStar
        // and the gold payment rely on this copy.
        starsAchievedBeforeStarAward = level ? level->GetStarAchieved() : 0;
        goldToGiveDisplay = goldToGive = goldToGiveMultiplier = 0;
        SetText(kWinGoldText, PaddedGold(0));
        int willWin = CalcStarsWillWin();
        bool offer = playerOneWon && AdManager::i && AdManager::i->IsLevelToShowCoinDoublerOn() && starsAchievedBeforeStarAward == 0 &&
                     starsAchievedBeforeStarAward < willWin && AdManager::i->IsRewardedAdReady();
        if (offer) {
            // The offer needs a saved count of 0, so 1, 2 or 3 stars give a factor of 4, 3 or 2:
            // the narrower the win, the larger the multiplier.
            goldToGiveMultiplier = static_cast<float>(5 + starsAchievedBeforeStarAward - willWin);
            offerDoubler("Level End/Win Panel/Gold Panel", false);
        } else {
            SetChildActive("Level End/Win Panel/Gold Panel/Increase", false);
        }
        RefreshHorizontalSize(kWinGoldText);
        RefreshHorizontalSize("Level End/Win Panel/Gold Panel/Gold Group");
    } else {
        showPanels(false, false, true, false, false);
        int levelNumber = LoadedLevelManager::I() ? LoadedLevelManager::I()->levelNumber : 0;
        // Shows the text when the draw is 0, so it turns up less often as the level number grows.
        // The lower limit of 1 keeps the range usable when no level is loaded.
        SetChildActive("Level End/Lose Buttons/Text", engine::Random::Range(0, std::max(1, levelNumber)) == 0);
        if (game && game->isOfferingRevive) {
            // Puts the offer back to its start, with a full timer and no way to decline yet;
            // startReviveOfferTimer drains the one and reveals the other.
            SetChildActive("Revive/Grouper/No Thanks", false);
            if (Object* timer = Child("Revive/Grouper/Timer"))
                if (auto* image = timer->GetComponent<engine::Image>()) image->SetFillAmount(1);
        }
    }
    // The three outcomes share these steps. SetStars reads the saved count, so here it draws the
    // stars held before this fight's award.
    SetWinFlashAlpha(0);
    ResetWinTextPosition();
    SetLevelEndPanelText();
    SetStars();
}

void UiManager::SetLevelEndPanelText() {
    if (IsBonusLevel()) return;
    const std::string completed = "Level End/Win Panel/Star Group/Completed";
    if (IsState(GS::Tutorial)) {
        SetText("Level End/Win Panel/Star Group/Level Count", "");
        SetText(completed, Translate("menus/Tutorial") + " " + Translate("menus/Completed") + "!");
    } else if (!IsMode(Mode::OnePlayer)) {
        return;
    } else if (ScreenPeers::IsLoadedLevelLastLevel()) {
        SetText(completed, Translate("menus/Last Level Beaten"));
    } else {
        int number = LoadedLevelManager::I() ? LoadedLevelManager::I()->levelNumber : 0;
        SetText(completed, Translate("menus/Level") + " <color=white><voffset=-5px><size=150%>" + std::to_string(number) +
                               "</size></voffset></color> " + Translate("menus/Completed") + "!");
    }
}

// Draws the stars as saved: earned ones show "Star Done", and the front pieces stay hidden until
// DropStar or DropStarHalf turns them on.
void UiManager::SetStars() {
    const LoadedLevelManager* level = LoadedLevelManager::I();
    int saved = level ? level->GetStarAchieved() : 0;
    auto star = [](int n, const char* part = nullptr) {
        return std::string(kStars) + std::to_string(n) + (part ? std::string("/") + part : "");
    };
    if (IsState(GS::Tutorial)) {
        // The tutorial awards a single star and uses slot 1 for it, the same number DoStars drops.
        SetChildActive(star(0), false);
        SetChildActive(star(2), false);
        SetChildActive(star(1, "Star Front"), false);
        SetChildActive(star(1, "Star Front Half"), false);
        SetChildActive(star(1, "Star Done"), saved == 1);
    } else if (IsMode(Mode::OnePlayer)) {
        for (int n = 0; n < 3; ++n) {
            // Switched on again because the tutorial branch may have hidden slots 0 and 2. With 2
            // stars saved, slots 0 and 1 show as done and slot 2 does not.
            SetChildActive(star(n), true);
            SetChildActive(star(n, "Star Done"), n < saved);
            SetChildActive(star(n, "Star Front"), false);
            SetChildActive(star(n, "Star Front Half"), false);
        }
    }
}

// The stars are saved when the award starts, and the gold they pay is saved with them, so a
// game closed during the animation loses neither.
void UiManager::DoStars() {
    // Two things start here: the drop animations, whose last star leads on to LevelEndXpGain, and
    // the saving of progress and gold, which does not wait for them.
    int stars = 0;
    auto levelEndXpGain = [me = self()] {
        if (me) me->DoUiAction(UiActions::LevelEndXpGain);
    };
    if (IsState(GS::Tutorial)) {
        stars = 1;
        DropStar(1, levelEndXpGain);
    } else if (IsMode(Mode::OnePlayer)) {
        // A layout group positions its children itself, so it is switched off before tweens play
        // on the stars below it.
        if (Object* base = Child("Gameplay Hud/Player 2/Points Base"))
            if (auto* layout = base->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(false);
        stars = CalcStarsWillWin();
        for (int n = 0; n < stars; ++n) {
            bool last = n == stars - 1;
            // The stars are taken from number 5 downwards: three stars use "Star 5", "Star 4" and
            // "Star 3" and drop into slots 0, 1 and 2. The last one alone carries the follow-up
            // action, so that action is started once.
            ProcessTweenGroup("Gameplay Hud/Player 2/Points Base", "Star " + std::to_string(5 - n), [me = self(), n, last, levelEndXpGain] {
                if (me) me->DropStar(n, last ? levelEndXpGain : Callback{});
            });
        }
    }
    GameManager* game = GameManager::i.Get();
    const LoadedLevelManager* level = LoadedLevelManager::I();
    if (!game || !level) return;
    int before = level->GetStarAchieved();
    // The save holds the best result, so an equal or weaker replay ends here with no write and no
    // gold, although its stars still drop on screen.
    if (before >= stars) return;
    int modeIndex = LevelsManager::i ? LevelsManager::i->currentModeIndex : 0;
    auto& progress = game->GetLevelProgressData(modeIndex);
    // Both indices are checked because the save below writes straight into these rows.
    if (level->arenaIndex < 0 || level->arenaIndex >= static_cast<int>(progress.size()) || level->levelIndex < 0 ||
        level->levelIndex >= static_cast<int>(progress[level->arenaIndex].size())) {
        engine::LogError("UiManager", "no saved progress for arena ", level->arenaIndex, " level ", level->levelIndex);
        return;
    }
    // Pays for the difference from the recorded count: going from 1 star to 3 pays 2 x
    // goldPerStar. The tutorial pays for its star the first time and nothing on a repeat.
    int paidStars = IsState(GS::Tutorial) ? (starsAchievedBeforeStarAward == 0 ? 1 : 0) : stars - starsAchievedBeforeStarAward;
    // Captures locals by reference, so it has to run before DoStars returns.
    auto save = [&] {
        progress[level->arenaIndex][level->levelIndex].starsAchieved = stars;
        game->SaveLevelProgress(modeIndex);
        if (paidStars > 0) AddGold(static_cast<float>(paidStars * goldPerStar));
    };
    if (auto* store = object().world().GetSystem<engine::SaveStore>()) store->SaveGroup(save);
    else save();
    ScreenPeers::CheckForTriggedAlerts(ScreenPeers::AlertTriggerMetric::SinglePlayerMode);
    ScreenPeers::CheckForTriggedAlerts(ScreenPeers::AlertTriggerMetric::CompMode);
}

// Shows one star landing and, if it is new, adds its worth to the panel's running total. With 1
// star held before, star 0 pays nothing (1 < 1 fails) and star 1 pays (1 < 2), which matches the
// difference paid in DoStars. The total here is for display; the player's gold is added there.
void UiManager::DropStar(int starNumber, Callback onFinish) {
    std::string star = std::string(kStars) + std::to_string(starNumber);
    SetChildActive(star + "/Star Front", true);
    SetChildActive(star + "/Star Done", true);
    ProcessTweenGroup(star, "In", std::move(onFinish));
    bool pays = IsState(GS::Tutorial) ? starsAchievedBeforeStarAward == 0
                                      : IsMode(Mode::OnePlayer) && starsAchievedBeforeStarAward < starNumber + 1;
    if (!pays) return;
    goldToGive += static_cast<float>(goldPerStar);
    AfterGroupDuration(star, "In", [me = self()] {
        if (me) me->UpdateGoldToGiveDisplay();
    });
}

void UiManager::DropStarHalf(int starNumber, Callback onFinish) {
    std::string star = std::string(kStars) + std::to_string(starNumber);
    SetChildActive(star + "/Star Front Half", true);
    ProcessTweenGroup(star, "In Half", std::move(onFinish));
}

void UiManager::UpdateGoldToGiveDisplay() {
    UniversalGoldDisplayUpdate(Child("Level End/Win Panel/Gold Panel/Gold Group"), 2 * goldTweenTime, true, true);
    // Counts from the value now on screen to the total so far, so a star landing during an earlier
    // count carries on from there instead of starting at 0.
    CountUp(goldToGiveDisplay, goldToGive, [me = self()](float v) {
        if (me) me->OnGoldToGiveUpdate(v);
    });
}

void UiManager::OnGoldToGiveUpdate(float tweenedFloat) {
    goldToGiveDisplay = tweenedFloat;
    SetText(kWinGoldText, PaddedGold(tweenedFloat));
}

// Carries the sequence from the experience step to the gold step.
void UiManager::FinishLevelEndXpGain() { DoUiAction(UiActions::LevelEndGoldGain); }
