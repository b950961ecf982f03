// The level select: one arena of the current campaign mode at a time in two panels that take
// turns, the tracker row, the locks, and the dojo view with its training levels and tips.
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Utils.h"
#include "game/seams/InfoManager.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/AltTransform.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/SkrimInputButton.h"
#include "game/ui/Tips.h"
#include "game/ui/Translate.h"
#include "game/ui/UiManager.h"

using engine::Object;
using To = GameManager::FSMTransitionTo;

namespace {
constexpr const char* kArenaPanel = "Levels/Arena Panel/";
constexpr const char* kTracker = "Levels/Bottom Panel/Tracker";
constexpr const char* kTips = "Levels/Bottom Panel/Tips";
constexpr float kLockedTextAlpha = 0.6f;

/// The five training levels of the dojo view, by slot.
struct DojoSlot {
    int mode, arena, level;
    To next;
};
// The position in this table is the position of the button in the dojo view, so its order must
// match the slots. The entry {1, 0, 0, Practise} means mode 1, arena 0, level 0, entered through
// Practise.
constexpr DojoSlot kDojoSlots[] = {
    {0, 0, 0, To::Tutorial}, {0, 0, 1, To::Practise}, {1, 0, 0, To::Practise}, {2, 0, 0, To::Practise}, {0, 0, 2, To::HowToPlay}};
constexpr int kDojoSlotCount = static_cast<int>(std::size(kDojoSlots));

// Returns null as soon as one index lies outside the data, so callers can pass button or table
// values unchecked. The pointer leads into the manager's own lists and is good for as long as
// those stay unchanged.
const LevelData* LevelAt(const LevelsManager& levels, int mode, int arena, int level) {
    if (mode < 0 || mode >= static_cast<int>(levels.gameModes.size())) return nullptr;
    const auto& arenas = levels.gameModes[mode].arenas;
    if (arena < 0 || arena >= static_cast<int>(arenas.size())) return nullptr;
    const auto& list = arenas[arena].levels;
    return level >= 0 && level < static_cast<int>(list.size()) ? &list[level] : nullptr;
}

/// Saved stars of a level, 0 beyond the saved rows.
int SavedStars(int mode, int arena, int level) {
    GameManager* game = GameManager::i.Get();
    if (!game) return 0;
    const auto& progress = game->GetLevelProgressData(mode);
    // Negative indices read as 0 stars as well. PreviousLevelHasBeenBeaten depends on this when
    // the arena before has no levels and its last index works out as -1.
    if (arena < 0 || arena >= static_cast<int>(progress.size())) return 0;
    if (level < 0 || level >= static_cast<int>(progress[arena].size())) return 0;
    return progress[arena][level].starsAchieved;
}

void SetShown(Object* o, bool on) {
    if (o) o->SetActive(on);
}

void SetSlotText(Object* slot, const std::string& text) {
    if (Object* o = slot->FindChild("Button/Parts/Text"))
        if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
}

/// An open slot shows its stars (of `maxStars`, `stars` filled); a locked one its lock.
void SetSlotState(Object* slot, bool unlocked, int maxStars, int stars) {
    auto kids = slot->children();
    if (auto* button = kids.empty() ? nullptr : kids.front()->GetComponent<SkrimButton>()) button->SetInteractable(unlocked);
    SetShown(slot->FindChild("Button/Parts/Text"), true);
    SetShown(slot->FindChild("Button/Parts/Lock"), !unlocked);
    Object* starRow = slot->FindChild("Button/Parts/Stars");
    SetShown(starRow, unlocked);
    if (Object* o = slot->FindChild("Button/Parts/Text"))
        if (auto* t = o->GetComponent<engine::Text>()) t->color.a = unlocked ? 1.f : kLockedTextAlpha;
    if (!unlocked || !starRow) return;
    auto starKids = starRow->children();
    for (int k = 0; k < static_cast<int>(starKids.size()); ++k) {
        starKids[k]->SetActive(k < maxStars);
        auto filled = starKids[k]->children();
        // The second child of a star is its filled picture. With maxStars 3 and 2 stars saved,
        // three stars are visible and the first two are filled.
        if (filled.size() > 1) filled[1]->SetActive(k < stars);
    }
}

// The arena view and the dojo view share these slots, so both set the position they need when they
// are drawn.
void MoveSlot(Object* slot, bool toAlt) {
    if (auto* alt = slot->GetComponent<AltTransform>()) toAlt ? alt->MoveToAltRectPosition() : alt->MoveToOriginalRectPosition();
}
}  // namespace

// Decides whether a level is open. Arena 0 is open from the start. The first level of arena 1
// needs a star on the tutorial in mode 0 and is open in other modes. The first level of a later
// arena needs a star on the last level of the arena before, and the rest need one on the level
// before them: arena 2, level 3 looks at arena 2, level 2.
bool UiManager::PreviousLevelHasBeenBeaten(int arenaIndex, int levelIndex) const {
    const LevelsManager* levels = LevelsManager::i.Get();
    if (!levels || arenaIndex == 0) return true;
    int mode = levels->currentModeIndex;
    if (arenaIndex == 1 && levelIndex == 0) return mode != 0 || SavedStars(0, 0, 0) >= 1;
    if (levelIndex == 0) {
        const auto& arenas = levels->WorldData().arenas;
        int before = arenaIndex - 1;
        if (before < 0 || before >= static_cast<int>(arenas.size())) return false;
        return SavedStars(mode, before, static_cast<int>(arenas[before].levels.size()) - 1) > 0;
    }
    return SavedStars(mode, arenaIndex, levelIndex - 1) > 0;
}

// Fills one panel with the arena at viewingArenaIndex plus the increment, and keeps that sum as
// the new position. PageLevels asks for the panel not in use, so the next arena is drawn before it
// slides in. In the dojo view both arguments are ignored.
void UiManager::SetupLevels(bool doActivePanel, int incrementArenaIndex) {
    LevelsManager* levels = LevelsManager::i.Get();
    if (!levels) return;
    if (showingDojo) {
        SetupDojoLevels();
        return;
    }
    // -1 marks a position not chosen yet; the arena is then taken from the player's progression.
    if (viewingArenaIndex == -1) {
        levels->SetNextInProgressionWorkingArenaAndLevelVars(levels->currentModeIndex, false);
        viewingArenaIndex = levels->workingArenaIndex;
    }
    int a = viewingArenaIndex + incrementArenaIndex;
    viewingArenaIndex = a;
    std::string g = kArenaPanel + (doActivePanel ? ActiveLevelGroupName() : NotActiveLevelGroupName());
    const auto& arenas = levels->WorldData().arenas;
    int arenaCount = static_cast<int>(arenas.size());
    // An arena beyond either end of the list is no error: its panel shows "Coming Soon".
    bool shown = a >= 0 && a < arenaCount;
    for (const char* part : {"/Arena Sprite", "/Level Buttons", "/Arena Name"}) SetChildActive(g + part, shown);
    SetChildActive(g + "/Optional", false);
    SetChildActive(g + "/Optional 2", false);
    SetChildActive(g + "/Coming Soon", !shown);
    if (shown) {
        const ArenaData& arena = arenas[a];
        ShowArena(g, arena);
        // Levels count on across arenas as if each were as long as arena 1 (arena 0 is the tutorial's).
        int perArena = arenaCount > 1 ? static_cast<int>(arenas[1].levels.size()) : 0;
        Object* buttons = Child(g + "/Level Buttons");
        auto slots = buttons ? buttons->children() : std::vector<Object*>{};
        for (int j = 0; j < static_cast<int>(slots.size()); ++j) {
            bool used = j < static_cast<int>(arena.levels.size());
            slots[j]->SetActive(used);
            if (!used) continue;
            const LevelData& level = arena.levels[j];
            MoveSlot(slots[j], false);
            // With 10 levels in arena 1, the fourth button of arena 2 reads 10 x 1 + 3 + 1 = 14. A
            // level with its own name shows that instead.
            SetSlotText(slots[j], level.levelName.empty()
                                      ? Translate("menus/Level") + " " + std::to_string(perArena * (a - 1) + j + 1)
                                      : Translate("menus/" + level.levelName));
            int stars = level.maxStars < 1 ? 0 : SavedStars(levels->currentModeIndex, a, j);
            SetSlotState(slots[j], PreviousLevelHasBeenBeaten(a, j), level.maxStars, stars);
        }
    }
    SetChildActive(kTracker, true);
    SetChildActive(kTips, false);
    if (Object* row = Child(kTracker))
        for (int k = 0; Object* iconObject : row->children()) {
            auto* icon = iconObject->GetComponent<LevelIcon>();
            // The tracker has no icon for arena 0, so icon 0 stands for arena 1. Of the other
            // icons, one that was active plays "Deactivate" and the rest are left alone.
            if (icon && k + 1 == a) {
                icon->SetActive();
                ProcessTweenGroup(iconObject, "Active");
            } else if (icon && icon->isActive) {
                icon->SetNotActive();
                ProcessTweenGroup(iconObject, "Deactivate");
            }
            ++k;
        }
    // Paging back stops at arena 1, which keeps arena 0 out of reach of the Prev button. Paging on
    // stops at the last arena: with 4 arenas, Next shows up to index 2.
    SetShown(levelsBottomPanelPrev.Get(), a > 1);
    SetShown(levelsBottomPanelNext.Get(), a < arenaCount - 1);
}

void UiManager::ShowArena(const std::string& group, const ArenaData& arena) {
    // An arena without a picture leaves its frame empty rather than showing a blank sprite.
    SetChildActive(group + "/Arena Sprite/Sprite", !arena.arenaSprite.empty());
    if (Object* sprite = Child(group + "/Arena Sprite/Sprite"))
        if (auto* image = sprite->GetComponent<engine::Image>()) image->sprite = engine::SpriteRef(arena.arenaSprite);
    SetText(group + "/Arena Name", Translate("menus/" + arena.arenaName));
}

// Expects SetupLevels to have tested the levels manager, which is used here without a check. It
// fills the active panel, because paging in the dojo turns the tips and leaves the panels where
// they are.
void UiManager::SetupDojoLevels() {
    const LevelsManager* levels = LevelsManager::i.Get();
    std::string g = kArenaPanel + ActiveLevelGroupName();
    for (const char* part : {"/Arena Sprite", "/Level Buttons", "/Arena Name", "/Optional", "/Optional 2"})
        SetChildActive(g + part, true);
    SetChildActive(g + "/Coming Soon", false);
    if (!levels->gameModes.empty() && !levels->gameModes[0].arenas.empty()) ShowArena(g, levels->gameModes[0].arenas[0]);
    const InfoManager* info = InfoManager::i.Get();
    // A missing info manager, mode or entry counts as not unlocked, so the training slot of that
    // mode stays locked.
    auto unlockDone = [&](int mode) {
        if (!info || mode >= static_cast<int>(levels->gameModes.size())) return false;
        auto done = info->modeUnlockDone.find(levels->gameModes[mode].modeName);
        return done != info->modeUnlockDone.end() && done->second;
    };
    Object* buttons = Child(g + "/Level Buttons");
    auto slots = buttons ? buttons->children() : std::vector<Object*>{};
    for (int s = 0; s < static_cast<int>(slots.size()); ++s) {
        slots[s]->SetActive(s < kDojoSlotCount);
        if (s >= kDojoSlotCount) continue;
        MoveSlot(slots[s], true);
        const DojoSlot& slot = kDojoSlots[s];
        const LevelData* level = LevelAt(*levels, slot.mode, slot.arena, slot.level);
        if (level && !level->levelName.empty()) SetSlotText(slots[s], Translate("menus/" + level->levelName));
        // Training for mode 0 is open whenever its level exists; the other slots open with their
        // mode.
        bool unlocked = level && (slot.mode == 0 || unlockDone(slot.mode));
        int maxStars = level ? level->maxStars : 0;
        SetSlotState(slots[s], unlocked, maxStars, maxStars < 1 ? 0 : SavedStars(0, 0, s));
    }
    SetChildActive(kTracker, false);
    SetChildActive(kTips, true);
    // Tips are numbered from 1. ShowNextTip(0) then shows the drawn tip without moving on.
    Tips::currentTip = engine::Random::Range(1, Tips::tipsAmount + 1);
    ShowNextTip(0);
    SetShown(levelsBottomPanelPrev.Get(), true);
    SetShown(levelsBottomPanelNext.Get(), true);
}

void UiManager::ShowNextTip(int shiftAmount) {
    // A step past either end is brought back into 1 to tipsAmount, so the key below names a
    // numbered tip.
    Tips::currentTip = Quor::Utils::WrapIntInRange(Tips::currentTip + shiftAmount, 1, Tips::tipsAmount);
    SetText(std::string(kTips) + "/Tip", Translate("tips/" + std::to_string(Tips::currentTip)));
}

// The sign of shiftAmount picks the arena and forward picks the sliding direction, so the two must
// agree. The unused panel is filled first, then both panels slide, and SwitchActiveLevelGroup
// swaps their roles when the active one has finished.
void UiManager::PageLevels(int shiftAmount, bool forward) {
    if (!InputOpen()) return;
    if (showingDojo) {
        ShowNextTip(shiftAmount);
        return;
    }
    SetupLevels(false, shiftAmount);
    DoUiAction(forward ? UiActions::NotActiveLevelGroupLeft : UiActions::NotActiveLevelGroupRight);
    DoUiAction(forward ? UiActions::ActiveLevelGroupLeft : UiActions::ActiveLevelGroupRight, [me = self()] {
        if (me) me->SwitchActiveLevelGroup();
    });
}

void UiManager::LevelsNextButtonPressed(int shiftAmount) { PageLevels(shiftAmount, true); }
void UiManager::LevelsPrevButtonPressed(int shiftAmount) { PageLevels(shiftAmount, false); }

void UiManager::DojoLevelsButtonPressed() {
    if (!InputOpen()) return;
    if (GameManager* game = GameManager::i.Get()) {
        game->boolSettings["hasViewedDojoLevels"] = true;
        game->SaveFirstTimerSettings();
        game->viewDojoLevelsAlertTween.Kill();
    }
    // Set before the Levels state is requested, because SetupLevels reads it to choose the view.
    showingDojo = true;
    DoUiActionThenRequest(UiActions::MainMenuOut, To::Levels);
}

void UiManager::LevelsBackButtonPressed() {
    if (!InputOpen()) return;
    // Forgets the arena, so the next visit starts from the player's progression again.
    viewingArenaIndex = -1;
    DoUiActionThenRequest(UiActions::LevelsOut, To::TitleScreen);
    showingDojo = false;
}

void UiManager::OnLevelsOut() { viewingArenaIndex = -1; }

// Finds the level first and changes shared state after that, so a button without a level leaves
// the menu as it was. Dojo buttons go through the slot table; arena buttons use the arena on view.
void UiManager::LevelsLevelButtonPressed(int levelIndex) {
    if (!InputOpen()) return;
    LevelsManager* levels = LevelsManager::i.Get();
    GameManager* game = GameManager::i.Get();
    LoadedLevelManager* loaded = LoadedLevelManager::I();
    if (!levels || !game || !loaded) return;
    const LevelData* level = nullptr;
    To next = To::RoundSetup;
    if (showingDojo) {
        if (levelIndex >= 0 && levelIndex < kDojoSlotCount) {
            const DojoSlot& slot = kDojoSlots[levelIndex];
            level = LevelAt(*levels, slot.mode, slot.arena, slot.level);
            next = slot.next;
        }
    } else {
        level = LevelAt(*levels, levels->currentModeIndex, viewingArenaIndex, levelIndex);
    }
    if (!level) {
        engine::LogError("UiManager", "no level behind level button ", levelIndex);
        return;
    }
    game->queuedToSetupNewMenuRound = false;
    game->StopMenuFight();
    game->currentGameMode = GameManager::GameMode::OnePlayer;
    // A training level keeps these zeros; a campaign level fills in its own values below.
    loaded->arenaIndex = loaded->levelIndex = loaded->levelNumber = 0;
    // levelIndex can index the table here, since a value outside it left level null and returned
    // above.
    if (showingDojo) {
        // A training level is built in its own mode's dojo and its stars go to that mode.
        levels->currentModeIndex = kDojoSlots[levelIndex].mode;
        if (next == To::HowToPlay)
            for (const char* path : {"How To Play/Defense Button", "How To Play/Offense Button"})
                if (Object* o = Child(path))
                    if (auto* button = o->GetComponent<SkrimInputButton>()) button->SetInteractable(false);
    } else {
        loaded->levelNumber = levels->GetLevelNumberByIndexes(levels->currentModeIndex, viewingArenaIndex, levelIndex);
        loaded->arenaIndex = viewingArenaIndex;
        loaded->levelIndex = levelIndex;
    }
    showingDojo = false;
    // The level is copied because the pointer leads into the manager's lists, and the callback may
    // run after this method has ended.
    DoUiAction(UiActions::TransitionIn, [built = *level, next] {
        if (GameManager::i) GameManager::i->BuildingLevel(built, "Levels", false, next);
    });
}
