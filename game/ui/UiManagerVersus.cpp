// The versus set-up screen: option rows the players switch on and off, kept valid (a row with
// nothing on pulses and blocks the fight, a master option demands options of another row and
// draws lines to them, exclusive partners switch each other off), and its fight and back
// buttons. The choice lives in GameManager::vSSettings and is saved when the screen is left.
#include <algorithm>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/LoadedLevelManager.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/SkrimButton.h"
#include "game/ui/UIText.h"
#include "game/ui/UiManager.h"
#include "game/ui/VSSettingsMaster.h"

using engine::Object;
using To = GameManager::FSMTransitionTo;

namespace {
// Ends in a slash because row names are appended directly; the keys of vSSettings therefore double
// as object names in the scene.
constexpr const char* kOptions = "VSSettings/Panel/Scroll Rect/Content/Options/";
constexpr const char* kFight = "VSSettings/Bottom Panel/Fight";
constexpr const char* kFightRandom = "VSSettings/Bottom Panel/Fight/Parts/Random";
// Length of one direction of the pulse; with the yoyo loop a full cycle takes one second.
constexpr float kAlertSeconds = 0.5f;
const engine::Color kAlertColor{1, 0, 1, 1};

std::string RowPath(const std::string& row) { return kOptions + row; }
std::string OptionPath(const std::string& row, const std::string& option) { return RowPath(row) + "/Row Options/" + option; }

/// Splits at every `separator`; "a_b" gives {"a", "b"}.
std::vector<std::string> Split(const std::string& text, char separator) {
    // An empty piece in the middle is kept but one after a final separator is not: "a__b" gives
    // "a", "" and "b", while "a_b_" gives "a" and "b". Empty text gives no pieces.
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

/// An option string "row_option" as its row and option; the option keeps any further "_".
std::pair<std::string, std::string> RowAndOption(const std::string& optionString) {
    // Only the first underscore cuts: "map_old_town" becomes "map" and "old_town". Without an
    // underscore the whole string is the row and the option is empty.
    const size_t cut = optionString.find('_');
    if (cut == std::string::npos) return {optionString, ""};
    return {optionString.substr(0, cut), optionString.substr(cut + 1)};
}

void SetShown(Object* o, bool on) {
    if (o) o->SetActive(on);
}

/// One entry of the dependency table: "masterRow_masterOption_n" -> "slaveRow_o1,o2,...".
struct Dependency {
    std::string masterRow, masterOption, slaveRow;
    int firstMarker = 1;
    std::vector<std::string> slaveOptions;
    bool valid = false;
};

// "A_b_2" with "C_x,y" gives master row A, option b, first marker 2, slave row C and options x and
// y. The key must split into exactly three pieces, so a master row or option cannot contain an
// underscore, though a slave option can.
Dependency ParseDependency(const std::string& key, const std::string& value) {
    Dependency d;
    std::vector<std::string> master = Split(key, '_');
    auto [slaveRow, options] = RowAndOption(value);
    if (master.size() != 3 || slaveRow.empty() || options.empty()) return d;
    d.masterRow = master[0];
    d.masterOption = master[1];
    // std::stoi throws on text that is not a number and on one out of range; either way the entry
    // is returned with valid still false.
    try {
        d.firstMarker = std::stoi(master[2]);
    } catch (const std::exception&) {
        return d;
    }
    d.slaveRow = slaveRow;
    d.slaveOptions = Split(options, ',');
    d.valid = true;
    return d;
}
}  // namespace

// Looks at the option's own active flag rather than at its parents, so the title screen can ask
// while the versus screen itself is hidden.
bool UiManager::IsVSOptionOnPanel(const std::string& rowKey, const std::string& optionKey) const {
    const Object* option = Child(OptionPath(rowKey, optionKey));
    return option && option->activeSelf();
}

// Counts an option only if it is both enabled in the settings and active on the panel. A row whose
// sole enabled option is not offered therefore counts as empty, as does an unknown row.
std::vector<std::string> UiManager::VSRowOptionsOn(const std::string& rowKey) const {
    std::vector<std::string> on;
    const GameManager* game = GameManager::i.Get();
    if (!game) return on;
    auto row = game->vSSettings.find(rowKey);
    if (row == game->vSSettings.end()) return on;
    for (const auto& [option, enabled] : row->second)
        if (enabled && IsVSOptionOnPanel(rowKey, option)) on.push_back(option);
    return on;
}

// Paints the buttons from the stored choice, then validates. The order of the two checks matters:
// the first resets every row alert and the fight button, the second only adds problems.
void UiManager::SetupVSSettings() {
    GameManager* game = GameManager::i.Get();
    if (!game) return;
    for (const auto& [row, options] : game->vSSettings)
        for (const auto& [option, on] : options)
            if (Child(OptionPath(row, option))) SetVSSettingsToggleButton(on, row, option);
    CheckVSSettingsRequired(true);
    CheckVSSettingDependantOptions(true);
    UpdateVSSettingsRandomState();
}

void UiManager::SetVSSettingsToggleButton(bool newState, const std::string& row, const std::string& option) {
    Object* button = Child(OptionPath(row, option));
    if (!button) return;
    SetShown(button->FindChild("Selected"), newState);
    SetShown(button->FindChild("Parts/Dim"), !newState);
}

// The panel check comes before the settings are indexed, so a bad name cannot add an entry there.
// An option on the panel without an entry starts as off, and its first press turns it on.
void UiManager::VSSettingsToggleOption(const std::string& optionName) {
    GameManager* game = GameManager::i.Get();
    auto [row, option] = RowAndOption(optionName);
    if (!InputOpen() || !game || !IsVSOptionOnPanel(row, option)) return;
    bool& on = game->vSSettings[row][option];
    on = !on;
    SetVSSettingsToggleButton(on, row, option);
    // The partner is switched off before the checks below, so they judge the final state of both
    // options.
    if (on) ToggleExclusiveOption(optionName);
    CheckVSSettingsRequired(true);
    CheckVSSettingDependantOptions(true);
    UpdateVSSettingsRandomState();
}

// Only switching an option on pushes its partner off: switching it off leaves the partner as it
// was, or a pair could end with both off and the row empty from one press.
void UiManager::ToggleExclusiveOption(const std::string& optionString) {
    GameManager* game = GameManager::i.Get();
    const std::string* partner = game ? game->vsExclusiveOptions.Find(optionString) : nullptr;
    if (!partner) return;
    auto [row, option] = RowAndOption(*partner);
    // A partner that is not on the panel keeps its stored value, which VSRowOptionsOn ignores
    // anyway.
    if (!IsVSOptionOnPanel(row, option)) return;
    game->vSSettings[row][option] = false;
    SetVSSettingsToggleButton(false, row, option);
}

// A row is a problem when none of its offered options is on. With true it also repaints, clearing
// alerts of rows that are valid again and enabling the fight button when no row is empty. Rows
// without an object on the screen are skipped.
bool UiManager::CheckVSSettingsRequired(bool updateSettingsPageState) {
    const GameManager* game = GameManager::i.Get();
    if (!game) return false;
    bool problem = false;
    for (const auto& [row, options] : game->vSSettings) {
        if (!Child(RowPath(row))) continue;
        const bool empty = VSRowOptionsOn(row).empty();
        if (updateSettingsPageState) SetVSSettingsRowAlert(row, empty);
        // Accumulates instead of returning at the first empty row, so that every row gets its
        // alert updated.
        problem |= empty;
    }
    if (updateSettingsPageState) SetVSSettingsFightButtonDisabled(problem);
    return problem;
}

// A master option that is on needs at least one of its listed slave options on. With true this
// only raises alerts and disables the fight button, never the reverse, so
// CheckVSSettingsRequired(true) must run just before it.
bool UiManager::CheckVSSettingDependantOptions(bool updateSettingsPageState) {
    const GameManager* game = GameManager::i.Get();
    if (!game) return false;
    bool problem = false;
    for (const auto& [key, value] : game->dependantOptions) {
        const Dependency d = ParseDependency(key, value);
        if (!d.valid) continue;  // refused when the scene loads; kept harmless here
        const std::vector<std::string> on = VSRowOptionsOn(d.slaveRow);
        const std::vector<std::string> masterOn = VSRowOptionsOn(d.masterRow);
        const bool masterIsOn = std::count(masterOn.begin(), masterOn.end(), d.masterOption) > 0;
        const bool anyListedOn = std::any_of(d.slaveOptions.begin(), d.slaveOptions.end(),
                                             [&](const std::string& o) { return std::count(on.begin(), on.end(), o) > 0; });
        const bool missing = masterIsOn && !anyListedOn;
        problem |= missing;
        if (!updateSettingsPageState) continue;
        if (missing) SetVSSettingsRowAlert(d.slaveRow, true);
        // Markers are visited even when nothing is missing, so those from an earlier problem are
        // switched off. With firstMarker 2 and two slave options, these are markers 2 and 3.
        for (size_t j = 0; j < d.slaveOptions.size(); ++j)
            SetVSSettingsToggleDependantButton(missing, d.firstMarker + static_cast<int>(j), d.masterRow, d.masterOption,
                                               missing ? d.slaveRow : "", missing ? d.slaveOptions[j] : "");
    }
    if (problem && updateSettingsPageState) SetVSSettingsFightButtonDisabled(true);
    return problem;
}

// Two or more options on in a row mark it as random, and a single such row is enough to mark the
// fight button too.
void UiManager::UpdateVSSettingsRandomState() {
    const GameManager* game = GameManager::i.Get();
    if (!game) return;
    bool any = false;
    for (const auto& [row, options] : game->vSSettings) {
        if (!Child(RowPath(row))) continue;
        const bool random = VSRowOptionsOn(row).size() > 1;
        SetVSSettingsRowRandom(row, random);
        any |= random;
    }
    SetVSSettingsFightButtonRandom(any);
}

void UiManager::SetVSSettingsRowAlert(const std::string& rowKey, bool needsAlert) {
    Object* title = Child(RowPath(rowKey) + "/Row Name");
    auto* text = title ? title->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    // The running pulse is stopped first, or it would keep overwriting the color. The tint is then
    // applied again, so that a new pulse starts from the row's regular color and not from one
    // caught halfway.
    engine::Tweens().KillTarget(engine::TweenTarget::Of(text));
    if (auto* tint = title->GetComponent<UIText>())
        if (const LoadedLevelManager* registry = LoadedLevelManager::I())
            tint->DoHueShift(static_cast<float>(registry->arenaData.uIHueShift));
    if (!needsAlert) return;
    // The pulse goes halfway to the alert color: a white title swings between (1, 1, 1, 1) and (1,
    // 0.5, 1, 1).
    const engine::Color alert = engine::Lerp(text->color, kAlertColor, 0.5f);
    // This loop has no end of its own; it runs until the next call for the row kills it, whether
    // or not the alert is still needed.
    engine::TweenColor(text, alert, {.duration = kAlertSeconds, .ease = engine::Ease::InOutSine, .loops = -1,
                                     .loopType = engine::LoopType::Yoyo});
}

void UiManager::SetVSSettingsFightButtonDisabled(bool disabled) {
    Object* fight = Child(kFight);
    if (auto* button = fight ? fight->GetComponent<SkrimButton>() : nullptr) button->SetInteractable(!disabled);
}

void UiManager::SetVSSettingsRowRandom(const std::string& rowKey, bool isRandom) {
    SetShown(Child(RowPath(rowKey) + "/Random"), isRandom);
}

void UiManager::SetVSSettingsFightButtonRandom(bool isRandom) { SetShown(Child(kFightRandom), isRandom); }

// Only "Master1" has to exist in the scene; higher markers are cloned from it on first use, even
// when the new state is off.
void UiManager::SetVSSettingsToggleDependantButton(bool newState, int masterNumber, const std::string& masterRow,
                                                   const std::string& masterOption, const std::string& slaveRow,
                                                   const std::string& slaveOption) {
    Object* master = Child(OptionPath(masterRow, masterOption));
    if (!master) return;
    const std::string name = "Master" + std::to_string(masterNumber);
    Object* marker = master->FindChild(name);
    if (!marker) {
        Object* first = master->FindChild("Master1");
        if (!first) {
            engine::LogError("UiManager", "the versus option ", masterRow, "_", masterOption, " has no \"Master1\" marker");
            return;
        }
        marker = object().world().Instantiate(*first, master);
        // The new name lets the next call find this clone instead of making another, and it stays
        // inactive until its state is set.
        marker->name = name;
        marker->SetActive(false);
    }
    if (auto* dependant = marker->GetComponent<VSSettingsMaster>()) dependant->ToggleDependant(newState, slaveRow, slaveOption);
}

void UiManager::VSSettingsFightButtonPressed() {
    GameManager* game = GameManager::i.Get();
    if (!InputOpen() || !game) return;
    // Saved before the fight starts, because this button leaves the screen without passing through
    // the back button.
    game->SaveVSSettings();
    StartVersusFight({"VSSettings"});
}

// Starts from the title screen with the stored options and saves nothing, since none were toggled
// here. The null check matters: StartVersusFight uses the GameManager without testing it.
void UiManager::MainMenuVSSettingsFightButtonPressed() {
    if (!InputOpen() || !GameManager::i) return;
    if (LevelsManager* levels = LevelsManager::i.Get()) levels->currentModeIndex = 0;
    StartVersusFight({"Main Menu"});
}

// Callers must have checked InputOpen and the GameManager. The menu fight is stopped and the mode
// set at once, while the level is built in the callback, which owns the list of screens.
void UiManager::StartVersusFight(std::vector<std::string> screensToHide) {
    GameManager* game = GameManager::i.Get();
    game->queuedToSetupNewMenuRound = false;
    game->StopMenuFight();
    game->currentGameMode = GameManager::GameMode::TwoPlayer;
    DoUiAction(UiActions::TransitionIn, [screens = std::move(screensToHide)] {
        if (GameManager::i) GameManager::i->BuildingVSLevel(screens, false, To::RoundSetup);
    });
}

// Does not validate, so a choice with problems can be saved. SetupVersusModes runs the same two
// checks for the play button on the title screen.
void UiManager::VSSettingsBackButtonPressed() {
    if (!InputOpen()) return;
    if (GameManager* game = GameManager::i.Get()) game->SaveVSSettings();
    DoUiActionThenRequest(UiActions::VSSettingsOut, To::TitleScreen);
}
