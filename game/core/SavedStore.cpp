/*
 * Loads, completes, saves and resets the player's persistent data. LoadSettings pulls each key
 * through Read into the typed dictionaries and record members, and the CreateInitial helpers then
 * add entries that the stored data lacks, without replacing what was there. Save methods push the
 * current values back through Write, which picks the store call from the value's type. Equipped
 * items and unlocks live in CustomizationManager, and alerts and mode unlocks in InfoManager, so
 * those saves read from the managers instead of the dictionaries. Saves index the dictionaries
 * with operator[], which yields 0, false or empty text for an absent key, so LoadSettings has to
 * run before them.
 */
#include "game/core/SavedStore.h"

#include <algorithm>
#include <ctime>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/store/SaveStore.h"
#include "game/core/Utils.h"
#include "game/seams/GameManagerDebug.h"
#include "game/seams/InfoManager.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/UiManager.h"

using namespace engine;

namespace {
constexpr const char* kLog = "GameManager";
// Campaign modes the progress keys can tell apart; a fifth would alias the main list.
constexpr int kMaxCampaignModes = 4;
// Index into the playerColor category. It is both player 2's starting colour and the colour that
// ApplyCustomizationUnlocksSettings forces open, so the two uses must keep sharing one value.
constexpr int kPlayerTwoDefaultColor = 4;
constexpr float kTabletButtonScale = 0.8f;
// Must match the object names in the UI scene. When the path finds nothing,
// CreateInitialVSSettings returns without adding any option.
constexpr const char* kVersusPanel = "VSSettings/Panel/Scroll Rect/Content/Options";

// The categories that are given defaults and written back. A category left out here would get no
// default entry and would be dropped from the table at the next equipped or unlocks save.
constexpr EquippableType kEquippableTypes[] = {EquippableType::playerColor, EquippableType::waist,
                                               EquippableType::eyes, EquippableType::face};

// Looked up afresh on each call, so no pointer outlives the world it came from. Null without a
// current world, which Read and Write both handle.
SaveStore* Store() { return World::HasCurrent() ? World::Current().GetSystem<SaveStore>() : nullptr; }

// The exact type of the value selects the store call, with no conversion: a double or a string
// literal would fall through to SaveRecord, so callers pass float, int, bool or std::string for
// plain values.
template <class T>
bool Write(std::string_view key, const T& value) {
    SaveStore* store = Store();
    if (!store) {
        LogError(kLog, "no save store: '", key, "' not saved");
        return false;
    }
    if constexpr (std::is_same_v<T, float>) return store->SaveFloat(key, value);
    else if constexpr (std::is_same_v<T, int>) return store->SaveInt(key, value);
    else if constexpr (std::is_same_v<T, bool>) return store->SaveBool(key, value);
    else if constexpr (std::is_same_v<T, std::string>) return store->SaveString(key, value);
    else return store->SaveRecord(key, value);
}

// T is deduced from the default, so the default's type decides how the key is read: 1.f goes to
// LoadFloat, while a plain 1 would go to LoadInt. It must match the type that the matching save
// writes. Without a store the default comes back silently.
template <class T>
T Read(std::string_view key, T defaultValue) {
    SaveStore* store = Store();
    if (!store) return defaultValue;
    if constexpr (std::is_same_v<T, float>) return store->LoadFloat(key, defaultValue);
    else if constexpr (std::is_same_v<T, int>) return store->LoadInt(key, defaultValue);
    else if constexpr (std::is_same_v<T, bool>) return store->LoadBool(key, defaultValue);
    else if constexpr (std::is_same_v<T, std::string>) return store->LoadString(key, defaultValue);
    else return store->LoadRecord(key, std::move(defaultValue));
}

/// Runs `saves` as one store transaction (or plainly when there is no store).
bool InOneGroup(const std::function<void()>& saves) {
    // SaveGroup's result becomes the answer to whether the whole group was committed.
    if (SaveStore* store = Store()) return store->SaveGroup(saves);
    // The callback still runs without a store because it may also change values in memory. The
    // false result tells the caller that nothing was committed.
    saves();
    return false;
}

// These strings are part of the save format, so renaming one orphans existing progress. The cases
// must stay in step with GetLevelProgressData, or a mode's list would be stored under another
// mode's key.
const char* ProgressKey(int modeIndex) {
    switch (modeIndex) {
        case 1: return "MidBossLevelProgressData";
        case 2: return "BossLevelProgressData";
        case 3: return "MirrorLevelProgressData";
        default: return "LevelProgressData";
    }
}

// Player 1 has the unnumbered key; any other number shares the second one.
std::string EquippedKey(int player) { return player == 1 ? "Equipped" : "Equipped2"; }

// Local time, not UTC. The format yields 19 characters for a four-digit year, well within the
// buffer.
std::string NowAsText() {
    std::time_t now = std::time(nullptr);
    char text[64];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", std::localtime(&now));
    return text;
}

// Bounds the loops that walk both the authored modes and the progress lists. With 6 authored modes
// it logs an error and returns 4; with no LevelsManager it returns 0, so those loops do nothing.
int CampaignModeCount() {
    if (!LevelsManager::i) return 0;
    int count = static_cast<int>(LevelsManager::i->gameModes.size());
    if (count > kMaxCampaignModes)
        LogError(kLog, count, " campaign modes authored; only the first ", kMaxCampaignModes, " keep progress");
    return std::min(count, kMaxCampaignModes);
}

std::vector<std::string> ModePrefixes() { return LevelsManager::i ? LevelsManager::i->gameModePrefixs : std::vector<std::string>{}; }

// An index outside the list gives an empty prefix, so the caller ends up with the bare key names
// instead of an out-of-range access.
std::string ModePrefix(int modeIndex) {
    auto prefixes = ModePrefixes();
    return modeIndex >= 0 && modeIndex < static_cast<int>(prefixes.size()) ? prefixes[modeIndex] : std::string();
}

// Logs the absence itself, so callers only need to test for null and carry on without cosmetics.
CustomizationManager* Customization() {
    CustomizationManager* c = CustomizationManager::I();
    if (!c) LogError(kLog, "no CustomizationManager in the scene: cosmetics are not loaded or saved");
    return c;
}
}  // namespace

void SavedStore::UnlockFlags::Read(const Json& j, ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array of true/false");
    // Reading replaces the old flags, so an object that already holds some does not end up with
    // both sets.
    flags.clear();
    for (const Json& flag : j) {
        if (!flag.is_boolean()) ctx.Fail("expected true or false");
        flags.push_back(flag.get<bool>());
    }
}

Json SavedStore::UnlockFlags::Write() const {
    Json a = Json::array();
    for (bool flag : flags) a.push_back(flag);
    return a;
}

// --- Buttons ----------------------------------------------------------------------------------

struct SavedStore::ButtonKey {
    // First part of the saved key name. ButtonKeyName adds the axis suffix, so changing a stem
    // loses the layouts stored under it.
    const char* stem;
    // A pointer to member rather than to a value, because the table is static while the
    // DefaultSettings asset is looked up per call.
    ButtonSettings DefaultSettings::*defaults;
    // Set only for an axis whose default shifts on tablets; an empty one means the authored
    // coordinate is used unchanged.
    std::optional<DpiInputAdjustments> xAdjustment, yAdjustment;
};

const std::vector<SavedStore::ButtonKey>& SavedStore::ButtonKeys() {
    using A = DpiInputAdjustments;
    // The order carries meaning: LoadButtonSettings walks the entries two at a time, so their
    // number must stay even, and ResetTwoPlayerButtonSettings takes everything from index 2 on as
    // two-player.
    static const std::vector<ButtonKey> keys = {
        {"Defense1p", &DefaultSettings::Button1pDefense, {}, {}},
        {"Offense1p", &DefaultSettings::Button1pOffense, {}, {}},
        {"Defense2pPlayer1", &DefaultSettings::Button2pDefensePlayer1, {}, {}},
        {"Offense2pPlayer1", &DefaultSettings::Button2pOffensePlayer1, A::TwoPlayerPlayer1OffenseX, {}},
        {"Defense2pPlayer2", &DefaultSettings::Button2pDefensePlayer2, {}, A::TwoPlayerPlayer2DefenseY},
        {"Offense2pPlayer2", &DefaultSettings::Button2pOffensePlayer2, A::TwoPlayerPlayer2OffenseX, {}},
    };
    return keys;
}

float SavedStore::ButtonDefault(const ButtonKey& key, char axis) const {
    // Stands in when no DefaultSettings asset is available, so the defaults become whatever a
    // freshly constructed ButtonSettings holds.
    static const ButtonSettings unauthored;
    const DefaultSettings* defaults = defaultSettings.Get();
    const ButtonSettings& button = defaults ? defaults->*key.defaults : unauthored;
    // Size is scaled for every button: an authored scale of 1.5 gives 1.2 on a tablet and stays
    // 1.5 elsewhere.
    if (axis == 's') return button.scale * GetDpiBasedScale();
    const auto& adjustment = axis == 'x' ? key.xAdjustment : key.yAdjustment;
    // The adjusted value already includes the button's authored coordinate, so it replaces the
    // plain value below and must not be added to it.
    if (adjustment) return GetDpiBasedInputDefault(*adjustment);
    return axis == 'x' ? button.x : button.y;
}

// For example, stem Defense1p gives Defense1p_size, Defense1p_x and Defense1p_y. Any axis other
// than 's' or 'x' is treated as y.
std::string SavedStore::ButtonKeyName(const ButtonKey& key, char axis) {
    return std::string(key.stem) + (axis == 's' ? "_size" : axis == 'x' ? "_x" : "_y");
}

void SavedStore::LoadButtonSettings() {
    // In pairs (one-player, then each two-player side): both sizes, then both x, then both y.
    const auto& keys = ButtonKeys();
    for (size_t pair = 0; pair < keys.size(); pair += 2)
        for (char axis : {'s', 'x', 'y'})
            for (size_t k = pair; k < pair + 2; ++k) {
                std::string key = ButtonKeyName(keys[k], axis);
                // The default is worked out on the current device, but a stored value wins, so
                // tablet adjustments affect only keys that have not been saved yet.
                floatSettings[key] = Read(key, ButtonDefault(keys[k], axis));
            }
}

// Changes memory only; the stored layout stays as it was until SaveButtonSettings runs.
void SavedStore::SetButtonDefaults(size_t firstButton) {
    const auto& keys = ButtonKeys();
    for (size_t k = firstButton; k < keys.size(); ++k)
        for (char axis : {'s', 'x', 'y'}) floatSettings[ButtonKeyName(keys[k], axis)] = ButtonDefault(keys[k], axis);
}

// Skips the two one-player entries at indexes 0 and 1, leaving four buttons with three axes each.
void SavedStore::ResetTwoPlayerButtonSettings() { SetButtonDefaults(2); }

bool SavedStore::SaveButtonSettings() {
    bool ok = true;
    for (const ButtonKey& button : ButtonKeys())
        for (char axis : {'s', 'x', 'y'}) {
            std::string key = ButtonKeyName(button, axis);
            // The &= does not short-circuit, so one failed key does not stop the rest from being
            // written, yet the result still reports the failure.
            ok &= Write(key, floatSettings[key]);
        }
    return ok;
}

// The developer switches may be null, hence the test before the flag is read.
bool SavedStore::TabletLayout() const {
    const GameManagerDebug* debug = DebugSwitches();
    return Quor::Utils::IsTablet() || (debug && debug->testInputButtonsAsTablet);
}

float SavedStore::GetDpiBasedScale() const { return TabletLayout() ? kTabletButtonScale : 1; }

// Adds a fixed tablet offset to the authored coordinate: an authored player 1 offense x of 100
// becomes 65 on a tablet and stays 100 otherwise. Without a defaults asset the result is 0.
float SavedStore::GetDpiBasedInputDefault(DpiInputAdjustments adjustment) const {
    const DefaultSettings* d = defaultSettings.Get();
    if (!d) return 0;
    bool tablet = TabletLayout();
    switch (adjustment) {
        case DpiInputAdjustments::TwoPlayerPlayer1OffenseX: return d->Button2pOffensePlayer1.x + (tablet ? -35.f : 0.f);
        case DpiInputAdjustments::TwoPlayerPlayer2OffenseX: return d->Button2pOffensePlayer2.x + (tablet ? 23.f : 0.f);
        case DpiInputAdjustments::TwoPlayerPlayer2DefenseY: return d->Button2pDefensePlayer2.y + (tablet ? -23.f : 0.f);
    }
    return 0;
}

// --- Load -------------------------------------------------------------------------------------

void SavedStore::LoadSettings() {
    StampInstallDate();
    floatSettings["firstTimeUser"] = Read("firstTimeUser", 0.f);
    floatSettings["totalTimePlayed"] = Read("totalTimePlayed", 0.f);
    floatSettings["sound"] = Read("sound", 1.f);
    floatSettings["music"] = Read("music", 0.75f);
    boolSettings["tips"] = Read("tips", true);
    // Has to follow the sound and music reads above, because it takes both from floatSettings,
    // where an unread key would count as 0 and mute the game.
    LoadAudioVolumes();
    LoadButtonSettings();
    floatSettings["currentAdsTimeTimeout"] = Read("currentAdsTimeTimeout", 0.f);
    floatSettings["timePlayedSinceReviewRequest"] = Read("timePlayedSinceReviewRequest", 0.f);
    boolSettings["isFirstRequestNeeded"] = Read("isFirstRequestNeeded", true);
    boolSettings["hasViewedShop"] = Read("hasViewedShop", false);
    boolSettings["hasViewedDojoLevels"] = Read("hasViewedDojoLevels", false);
    LoadProgress();
    // Placed after LoadProgress because the unlock only fills levels that already exist in the
    // lists. It also saves them, so the stars given here persist after the switch is turned off.
    if (const GameManagerDebug* debug = DebugSwitches(); debug && debug->debugSaveData && debug->debugUnlockAllLevels)
        DebugUnlockAllLevels(-1, -1, -1, 1);
    vSSettings = Read("VSSettings", VSSettingsTable{});
    // Completes the table just read with options it lacks; choices already stored are kept.
    CreateInitialVSSettings();
    equipData = Read("equipData", EquipData{});
    floatSettings["gold"] = ReadGold();
    LoadCustomization();
    LoadBonusLevelSettings();
    LoadInfoSettings();
    boolSettings["coinUpdateDone"] = Read("coinUpdateDone", false);
    // Kept last because it adds to the loaded gold, counts stars in the loaded progress and
    // replaces mode 0's bonus schedule, which LoadBonusLevelSettings would otherwise overwrite.
    if (!boolSettings["coinUpdateDone"]) RunCoinUpdateOnce();
}

float SavedStore::ReadGold() {
    float gold = Read("gold", 0.f);
    // Only the value in memory is corrected; the stored one stays negative until the next
    // SaveGold.
    if (gold >= 0) return gold;
    LogWarning(kLog, "saved gold ", gold, " is below 0; starting from 0 gold");
    return 0;
}

void SavedStore::StampInstallDate() {
    stringSettings["installDate"] = Read("installDate", std::string("none"));
    // The word none marks a missing date. ResetInstallDate stores the same word, so the next load
    // stamps a new date through this branch.
    if (stringSettings["installDate"] == "none") {
        stringSettings["installDate"] = NowAsText();
        SaveInstallDate();
    }
    LogInfo(kLog, "installDate - ", stringSettings["installDate"]);
}

void SavedStore::LoadAudioVolumes() {
    AudioSystem* audio = World::Current().GetSystem<AudioSystem>();
    // Returning here leaves initialPlaylistVolume unset, so a later load can still capture it.
    if (!audio) return;
    audio->SetMasterVolume(std::clamp(floatSettings["sound"], 0.f, 1.f));
    // Captured only while it is 0, so that loading again does not scale an already scaled volume.
    // With a base of 0.8 and music at 0.75 the result is 0.6 each time; re-reading the audio
    // system would give 0.45 on the second load.
    if (initialPlaylistVolume == 0) initialPlaylistVolume = audio->playlistMasterVolume();
    audio->SetPlaylistMasterVolume(std::clamp(initialPlaylistVolume * floatSettings["music"], 0.f, 1.f));
}

void SavedStore::LoadProgress() {
    // The current version is the default, so a first run with no stored key counts as matching and
    // takes the normal path.
    progressVersion = Read("progressVersion", kProgressVersion);
    // Progress is not converted between versions: a stored 1 against the current 2 clears all four
    // lists and rebuilds them empty. Exact float comparison works here because small whole numbers
    // are represented exactly.
    if (progressVersion != kProgressVersion) {
        LogInfo(kLog, "doing reset");
        ResetLevelProgressDataAllModes();
        progressVersion = kProgressVersion;
        return;
    }
    for (int m = 0; m < kMaxCampaignModes; ++m) {
        GetLevelProgressData(m) = Read(ProgressKey(m), LevelProgressList{});
        // A stored list is never empty (the dojo arena is always there): an empty one was damaged.
        if (GetLevelProgressData(m).empty() && Store() && Store()->HasKey(ProgressKey(m)))
            LogWarning(kLog, "'", ProgressKey(m), "' holds an empty progress list; that mode starts afresh");
    }
    // Runs after the lists are read, so arenas and levels authored since the last save gain fresh
    // entries while earned stars stay in place.
    CreateInitialLevelProgressDataAllModes();
}

// Grows each list to the authored shape and never shrinks it. With 10 stored levels in an arena
// that now has 12, two default entries are appended; with 8 authored, all 10 remain. Code that
// walks progress must therefore check the authored sizes as well.
bool SavedStore::CreateInitialLevelProgressDataAllModes() {
    bool allSaved = true;
    for (int m = 0; m < CampaignModeCount(); ++m) {
        LevelProgressList& progress = GetLevelProgressData(m);
        bool grown = false;
        const auto& arenas = LevelsManager::i->gameModes[m].arenas;
        for (size_t a = 0; a < arenas.size(); ++a) {
            // Arenas are visited in ascending order, so at most one is missing at this point and a
            // single append makes progress[a] valid for the next line.
            if (progress.size() < a + 1) progress.emplace_back(), grown = true;
            for (size_t l = progress[a].size(); l < arenas[a].levels.size(); ++l) progress[a].emplace_back(), grown = true;
        }
        // Only a list that changed is written, so an ordinary start causes no progress saves here.
        if (grown) {
            LogInfo(kLog, "New level progress data created");
            allSaved &= SaveLevelProgress(m);
        }
    }
    return allSaved;
}

void SavedStore::CreateInitialVSSettings() {
    Object* panel = UiManager::i ? UiManager::i->object().FindChild(kVersusPanel) : nullptr;
    // Without the panel there is no list of options to take defaults from, so the table stays
    // exactly as it was read.
    if (!panel) return;
    bool added = false;
    for (Object* row : panel->children()) {
        Object* options = row->FindChild("Row Options");
        if (!options) continue;
        for (Object* option : options->children()) {
            if (!option->activeSelf()) continue;
            // Reached only for an active option, so a row whose options are all inactive gets no
            // entry in the table.
            auto& rowTable = vSSettings[row->name];
            // try_emplace leaves an existing option alone, which protects the player's choice. Its
            // second result is true only for a real insertion, so the table is saved just when
            // something was added.
            added |= rowTable.try_emplace(option->name, IsDefaultSetting(option->name)).second;
        }
    }
    if (added) {
        LogInfo(kLog, "New VS Settings created");
        SaveVSSettings();
    }
}

// For each player the table is read, completed and then applied, so CustomizationManager receives
// a full set even from an older save. Unlocks follow the same three steps.
void SavedStore::LoadCustomization() {
    for (int player : {1, 2}) {
        EquippedTable table = Read(EquippedKey(player), EquippedTable{});
        CreateInitialEquippedSettings(table, player);
        ApplyEquippedSettings(table, player);
    }
    UnlockTable unlocks = Read("CustomizationUnlocks", UnlockTable{});
    CreateInitialCustomizationUnlocksSettings(unlocks);
    ApplyCustomizationUnlocksSettings(unlocks);
}

void SavedStore::CreateInitialEquippedSettings(EquippedTable& table, int player) {
    CustomizationManager* customization = Customization();
    bool added = false;
    // Completed by key, not by count, so a stored table with a gap gains the missing key only.
    for (EquippableType type : kEquippableTypes) {
        if (table.count(type)) continue;
        // Player 2 starts with colour 4 and player 1 with colour 0, so their default colours
        // differ. Every other category starts at item 0 for both.
        int index = player == 2 && type == EquippableType::playerColor ? kPlayerTwoDefaultColor : 0;
        if (customization) customization->SetEquippedOrSelected(type, index, player, false);
        table[type] = index;
        added = true;
    }
    if (added) {
        LogInfo(kLog, "New Equipped Defaults set");
        Write(EquippedKey(player), table);
    }
}

void SavedStore::ApplyEquippedSettings(const EquippedTable& table, int player) {
    if (CustomizationManager* customization = Customization())
        for (auto [type, index] : table) customization->SetEquippedOrSelected(type, index, player, false);
}

// Only appends flags: a new category with four items gets true, false, false, false, while a
// stored list of three in a catalogue of five gains two locked ones. Without a
// CustomizationManager the count is 0, so the lists keep their length and are extended on a later
// load.
void SavedStore::CreateInitialCustomizationUnlocksSettings(UnlockTable& table) {
    CustomizationManager* customization = Customization();
    bool added = false;
    for (EquippableType type : kEquippableTypes) {
        auto [it, inserted] = table.try_emplace(type);
        added |= inserted;
        int count = customization ? customization->GetCustomizationCategoryItemCount(type) : 0;
        auto& flags = it->second.flags;
        for (int i = static_cast<int>(flags.size()); i < count; ++i) flags.push_back(i == 0), added = true;
    }
    if (added) {
        LogInfo(kLog, "New Customization Unlock Defaults set");
        Write("CustomizationUnlocks", table);
    }
}

void SavedStore::ApplyCustomizationUnlocksSettings(const UnlockTable& table) {
    CustomizationManager* customization = Customization();
    if (!customization) return;
    for (const auto& [type, unlocks] : table) {
        const auto& flags = unlocks.flags;
        // Only items the catalogue still has: a shrunk catalogue leaves stale flags stored.
        int count = std::min(static_cast<int>(flags.size()), customization->GetCustomizationCategoryItemCount(type));
        // The extra condition keeps player 2's default colour open whatever the stored flag says,
        // since that player has it equipped from the start.
        for (int index = 0; index < count; ++index)
            customization->SetUnlocked(type, index,
                                       flags[index] || (type == EquippableType::playerColor && index == kPlayerTwoDefaultColor));
    }
}

// Supplies the starting point for both fresh and reset bonus schedules, with 0 as the fallback
// when no distances are authored.
float SavedStore::FirstBonusInject() const {
    if (LevelsManager::i && !LevelsManager::i->bonusLevelsInjects.empty()) return LevelsManager::i->bonusLevelsInjects[0];
    LogError(kLog, "no bonus-level inject distances authored on LevelsManager; the next bonus level is taken as 0");
    return 0;
}

// Each game mode has its own schedule, told apart by the prefix in front of the three key names.
void SavedStore::LoadBonusLevelSettings() {
    for (const std::string& prefix : ModePrefixes()) {
        floatSettings[prefix + "nextBonusLevel"] = Read(prefix + "nextBonusLevel", FirstBonusInject());
        intSettings[prefix + "bonusLevelIndex"] = Read(prefix + "bonusLevelIndex", 0);
        intSettings[prefix + "bonusInjectIndex"] = Read(prefix + "bonusInjectIndex", 0);
    }
}

void SavedStore::LoadInfoSettings() {
    InfoManager* info = InfoManager::i.Get();
    if (!info) return;
    info->modeUnlockDone = Read("modeUnlockDone", std::map<std::string, bool>{});
    // Runs on the map just read, and before any save, so that the manager can complete it with its
    // initial entries. The alert map below follows the same order.
    info->CreateInitialModeUnlockDoneSettings();
    info->alertQueue = Read("alertQueue", std::vector<std::string>{});
    info->alertNeeded = Read("alertNeeded", std::map<std::string, bool>{});
    info->CreateInitialAlertNeededSettings();
}

void SavedStore::RunCoinUpdateOnce() {
    // Gold and the done flag commit together: a crash between them must not pay twice.
    auto floats = floatSettings;
    // Both maps are copied because DoCoinUpdate changes gold and the next bonus level in one and
    // the two indexes in the other.
    auto ints = intSettings;
    bool committed = InOneGroup([this] {
        DoCoinUpdate();
        boolSettings["coinUpdateDone"] = true;
        SaveCoinUpdateDone();
    });
    // Also taken when there is no store, since InOneGroup then returns false. Memory goes back to
    // its earlier state, so gold that was never stored is not shown or saved later, and the
    // cleared flag lets the update run again.
    if (!committed) {
        LogError(kLog, "the coin update was not saved; it runs again at the next start");
        floatSettings = std::move(floats);
        intSettings = std::move(ints);
        boolSettings["coinUpdateDone"] = false;
    }
}

// Adds to the current gold, so a second call pays again; the done flag checked in LoadSettings is
// what limits it to once. With 12 stars at 10 gold each, 50 gold becomes 170.
void SavedStore::DoCoinUpdate() {
    int goldPerStar = UiManager::i ? UiManager::i->goldPerStar : 0;
    int stars = LevelsManager::i ? LevelsManager::i->GetNumberOfStarsAchieved(0) : 0;
    floatSettings["gold"] += static_cast<float>(stars * goldPerStar);
    SaveGold();
    LogInfo(kLog, "Gold: ", floatSettings["gold"]);

    // The replay starts from the first distance and both indexes at 0, and keeps those values when
    // levels, distances or bonus levels are missing.
    float next = FirstBonusInject();
    int count = 0, injectIndex = 0, levelIndex = 0;
    const LevelsManager* levels = LevelsManager::i.Get();
    // The empty checks also protect the wrapping below, where an empty list would give an upper
    // bound of -1.
    if (levels && !levels->gameModes.empty() && !levels->bonusLevelsInjects.empty() && !levels->bonusLevels.empty()) {
        const auto& arenas = levels->gameModes[0].arenas;
        const LevelProgressList& progress = GetLevelProgressData(0);
        int injects = static_cast<int>(levels->bonusLevelsInjects.size());
        int bonusLevels = static_cast<int>(levels->bonusLevels.size());
        // Arena 0, the dojo, does not count towards bonus levels. Both sizes are tested because
        // progress can be longer than the authored lists.
        for (size_t a = 1; a < progress.size() && a < arenas.size(); ++a)
            for (size_t l = 0; l < progress[a].size() && l < arenas[a].levels.size(); ++l) {
                // Levels that cannot award stars, or that have not earned one, do not advance the
                // count.
                if (arenas[a].levels[l].maxStars < 1 || progress[a][l].starsAchieved < 1) continue;
                // A bonus level falls due only once the count passes next: with next at 3, the
                // first three starred levels are skipped and the fourth moves the schedule on.
                if (++count <= next) continue;
                injectIndex = Quor::Utils::WrapIntInRange(injectIndex + 1, 0, injects - 1);
                levelIndex = Quor::Utils::WrapIntInRange(levelIndex + 1, 0, bonusLevels - 1);
                // Index 0 means the distances have been used up for this arena, so the next one is
                // measured from the start of the following arena.
                int arena = static_cast<int>(injectIndex == 0 ? a + 1 : a);
                // Distances count from the level before an arena's first. With distances 3 and 8,
                // the fourth starred level in arena 1, whose first level is number 1, gives 1 - 1
                // + 8 = 8. The ninth returns to index 0, and if arena 2 starts at level 11, next
                // becomes 11 - 1 + 3 = 13.
                next = static_cast<float>(levels->GetLevelNumberByIndexes(0, arena, 0) - 1) +
                       levels->bonusLevelsInjects[injectIndex];
            }
    }
    floatSettings["nextBonusLevel"] = next;
    intSettings["bonusLevelIndex"] = levelIndex;
    intSettings["bonusInjectIndex"] = injectIndex;
    SaveBonusLevelSettings(0);
    LogInfo(kLog, "nextBonusLevel: ", next, " | bonusLevelIndex: ", levelIndex, " | bonusInjectIndex: ", injectIndex);
}

// --- Saves ------------------------------------------------------------------------------------

bool SavedStore::SaveTracking() {
    // The single & evaluates both writes, whereas && would skip the second after a failed first.
    // The other multi-key saves rely on the same thing.
    return Write("firstTimeUser", floatSettings["firstTimeUser"]) & Write("totalTimePlayed", floatSettings["totalTimePlayed"]);
}

bool SavedStore::SaveGeneralSettings() {
    return Write("sound", floatSettings["sound"]) & Write("music", floatSettings["music"]) &
           Write("tips", boolSettings["tips"]);
}

bool SavedStore::SaveAdsTimeoutSettings() { return Write("currentAdsTimeTimeout", floatSettings["currentAdsTimeTimeout"]); }

bool SavedStore::SaveReviewSettings() {
    return Write("timePlayedSinceReviewRequest", floatSettings["timePlayedSinceReviewRequest"]) &
           Write("isFirstRequestNeeded", boolSettings["isFirstRequestNeeded"]);
}

bool SavedStore::SaveFirstTimerSettings() {
    return Write("hasViewedShop", boolSettings["hasViewedShop"]) &
           Write("hasViewedDojoLevels", boolSettings["hasViewedDojoLevels"]);
}

bool SavedStore::SaveLevelProgress(int modeIndex) {
    // The version goes out with each progress save, so the loader can tell which layout a stored
    // list has.
    return Write("progressVersion", kProgressVersion) & Write(ProgressKey(modeIndex), GetLevelProgressData(modeIndex));
}

bool SavedStore::SaveVSSettings() { return Write("VSSettings", vSSettings); }

bool SavedStore::SaveEquipData() { return Write("equipData", equipData); }

bool SavedStore::SaveEquippedSettings(int player) {
    CustomizationManager* customization = Customization();
    if (!customization) return false;
    EquippedTable table;
    // Built from what CustomizationManager holds now, because the tables used while loading are
    // temporary and not kept in this class.
    for (EquippableType type : kEquippableTypes) table[type] = customization->GetEquippedOrSelectedIndex(type, player, false);
    return Write(EquippedKey(player), table);
}

// Rebuilds the flags from the current catalogue, so stale flags beyond its end disappear from the
// store at this point. The stored meaning is unlocked, the inverse of isLocked.
bool SavedStore::SaveCustomizationUnlocksSettings() {
    CustomizationManager* customization = Customization();
    if (!customization) return false;
    UnlockTable table;
    for (EquippableType type : kEquippableTypes)
        for (int i = 0; i < customization->GetCustomizationCategoryItemCount(type); ++i)
            table[type].flags.push_back(!customization->GetEquippable(type, i, false).isLocked);
    return Write("CustomizationUnlocks", table);
}

bool SavedStore::SaveGold() { return Write("gold", floatSettings["gold"]); }

bool SavedStore::SaveBonusLevelSettings(int modeIndex) {
    std::string p = ModePrefix(modeIndex);
    bool ok = true;
    // The three values describe one position in the schedule, so they are grouped to avoid storing
    // a new next level with an old index.
    bool committed = InOneGroup([&] {
        ok = Write(p + "nextBonusLevel", floatSettings[p + "nextBonusLevel"]) &
             Write(p + "bonusLevelIndex", intSettings[p + "bonusLevelIndex"]) &
             Write(p + "bonusInjectIndex", intSettings[p + "bonusInjectIndex"]);
    });
    // Success needs both: ok covers the individual writes, committed the group as a whole.
    return ok && committed;
}

bool SavedStore::SaveAlertSettings() {
    InfoManager* info = InfoManager::i.Get();
    // The && only guards against a missing manager; the inner & still attempts both writes.
    return info && (Write("alertQueue", info->alertQueue) & Write("alertNeeded", info->alertNeeded));
}

bool SavedStore::SaveModeUnlockSettings() {
    InfoManager* info = InfoManager::i.Get();
    return info && Write("modeUnlockDone", info->modeUnlockDone);
}

bool SavedStore::SaveInstallDate() { return Write("installDate", stringSettings["installDate"]); }

bool SavedStore::SaveCoinUpdateDone() { return Write("coinUpdateDone", boolSettings["coinUpdateDone"]); }

// --- Progress access --------------------------------------------------------------------------

SavedStore::LevelProgressList& SavedStore::GetLevelProgressData(int modeIndex) {
    // Resolved before the switch, so the current mode follows the same cases. Without a
    // LevelsManager it means the main list.
    if (modeIndex == -1) modeIndex = LevelsManager::i ? LevelsManager::i->currentModeIndex : 0;
    switch (modeIndex) {
        case 1: return midbossLevelProgressData;
        case 2: return bossLevelProgressData;
        case 3: return mirrorLevelProgressData;
        default: return levelProgressData;
    }
}

void SavedStore::SetLevelProgressData(LevelProgressList value, int modeIndex) {
    // Here -1 selects the main list, not the current mode as it does in GetLevelProgressData.
    GetLevelProgressData(modeIndex == -1 ? 0 : modeIndex) = std::move(value);
}

// Exact, case-sensitive match on the option's object name. CreateInitialVSSettings uses the answer
// as the starting on or off state, so a renamed option outside this list starts off.
bool SavedStore::IsDefaultSetting(std::string_view optionName) {
    static constexpr std::string_view defaults[] = {"ruins", "medium", "none",   "noshield", "brawl",   "normal",
                                                    "1v1",   "noglove", "norighthand", "nowalls", "nofloor", "human"};
    return std::find(std::begin(defaults), std::end(defaults), optionName) != std::end(defaults);
}

// --- Resets -----------------------------------------------------------------------------------

void SavedStore::ResetAllSettings() {
    // Each group is first set in memory and then saved, because the save methods write whatever
    // the dictionaries hold. The values here repeat the defaults in LoadSettings and must change
    // together with them.
    floatSettings["firstTimeUser"] = 0;
    floatSettings["totalTimePlayed"] = 0;
    SaveTracking();
    floatSettings["sound"] = 1;
    floatSettings["music"] = 0.75f;
    boolSettings["tips"] = true;
    SaveGeneralSettings();
    floatSettings["currentAdsTimeTimeout"] = 0;
    SaveAdsTimeoutSettings();
    floatSettings["timePlayedSinceReviewRequest"] = 0;
    boolSettings["isFirstRequestNeeded"] = true;
    SaveReviewSettings();
    SetButtonDefaults(0);
    SaveButtonSettings();
    // Clearing the stars matters for the coin flag reset further down: when the migration runs
    // again at the next load, it finds only progress won after this point.
    ResetLevelProgressDataAllModes();
    ResetVSSettings();
    floatSettings["gold"] = 0;
    SaveGold();
    ResetEquippedSettings();
    ResetCustomizationUnlocksSettings();
    ResetBonusLevelSettingsAllModes();
    ResetCoinUpdateDone();
    ResetFirstTimerSettings();
    ResetModeUnlockSettings();
    ResetAlertSettings();
    ResetAdSettings();
    ResetInstallDate();
}

void SavedStore::ResetLevelProgressDataAllModes() {
    // Clearing first is what erases the stars, since the next call only adds missing entries.
    for (int m = 0; m < kMaxCampaignModes; ++m) GetLevelProgressData(m).clear();
    CreateInitialLevelProgressDataAllModes();
    // Saves even a mode that gained no entries, such as one without arenas, so its old stored list
    // is overwritten too.
    for (int m = 0; m < CampaignModeCount(); ++m) SaveLevelProgress(m);
}

void SavedStore::ResetVSSettings() {
    vSSettings.clear();
    CreateInitialVSSettings();
    // Needed even though the call above may save: without the versus panel nothing is added there,
    // and the emptied table would not reach the store.
    SaveVSSettings();
}

void SavedStore::ResetEquippedSettings() {
    for (int player : {1, 2}) {
        EquippedTable table;
        CreateInitialEquippedSettings(table, player);
        ApplyEquippedSettings(table, player);
        Write(EquippedKey(player), table);
    }
}

void SavedStore::ResetCustomizationUnlocksSettings() {
    UnlockTable table;
    CreateInitialCustomizationUnlocksSettings(table);
    ApplyCustomizationUnlocksSettings(table);
    Write("CustomizationUnlocks", table);
}

void SavedStore::ResetBonusLevelSettingsAllModes() {
    auto prefixes = ModePrefixes();
    // Walks the prefixes rather than the campaign modes, matching LoadBonusLevelSettings, so each
    // schedule that gets loaded is also reset.
    for (size_t m = 0; m < prefixes.size(); ++m) {
        floatSettings[prefixes[m] + "nextBonusLevel"] = FirstBonusInject();
        intSettings[prefixes[m] + "bonusLevelIndex"] = 0;
        intSettings[prefixes[m] + "bonusInjectIndex"] = 0;
        SaveBonusLevelSettings(static_cast<int>(m));
    }
}

void SavedStore::ResetCoinUpdateDone() {
    // The next LoadSettings sees false and runs the coin update again.
    boolSettings["coinUpdateDone"] = false;
    SaveCoinUpdateDone();
}

void SavedStore::ResetFirstTimerSettings() {
    boolSettings["hasViewedShop"] = false;
    boolSettings["hasViewedDojoLevels"] = false;
    SaveFirstTimerSettings();
}

void SavedStore::ResetModeUnlockSettings() {
    InfoManager* info = InfoManager::i.Get();
    if (!info) return;
    // The map is emptied before the manager fills in its initial entries, so no earlier unlock
    // survives.
    info->modeUnlockDone.clear();
    info->CreateInitialModeUnlockDoneSettings();
    SaveModeUnlockSettings();
}

void SavedStore::ResetAlertSettings() {
    InfoManager* info = InfoManager::i.Get();
    if (!info) return;
    info->alertQueue.clear();
    info->alertNeeded.clear();
    info->CreateInitialAlertNeededSettings();
    SaveAlertSettings();
}

void SavedStore::ResetAdSettings() {
    floatSettings["currentAdsTimeTimeout"] = 0;
    SaveAdsTimeoutSettings();
}

void SavedStore::ResetInstallDate() {
    // Stores the marker instead of a new date; the stamp is made by the next LoadSettings.
    stringSettings["installDate"] = "none";
    SaveInstallDate();
}

void SavedStore::ResetLevelUpgrades() {
    // A present key counts as bought, so emptying the table removes purchases as well as what is
    // equipped.
    equipData.clear();
    SaveEquipData();
}

// A -1 lifts the matching limit, so -1, -1, -1 with 1 star opens every level. The level limit
// takes effect only together with an arena limit.
void SavedStore::DebugUnlockAllLevels(int modeIndex, int maxArenaIndex, int maxArenaMaxLevelIndex, int starsToGive) {
    for (int m = 0; m < CampaignModeCount(); ++m) {
        LevelProgressList& progress = GetLevelProgressData(m);
        // Arena 0 is handled apart from the loop below: only its first level gets a star, always 1
        // whatever starsToGive says.
        if (!progress.empty() && !progress[0].empty()) progress[0][0].starsAchieved = 1;
        if (modeIndex != -1 && modeIndex != m) continue;
        for (int a = 1; a < static_cast<int>(progress.size()); ++a) {
            if (maxArenaIndex != -1 && a > maxArenaIndex) continue;
            for (int l = 0; l < static_cast<int>(progress[a].size()); ++l) {
                bool limited = maxArenaIndex != -1 && maxArenaMaxLevelIndex != -1;
                // Arenas before the last one are filled completely and the last only up to the
                // level limit. With limits 3 and 4, arenas 1 and 2 are filled whole and arena 3
                // gets levels 0 to 4.
                if (limited && a >= maxArenaIndex && (a != maxArenaIndex || l > maxArenaMaxLevelIndex)) continue;
                progress[a][l].starsAchieved = starsToGive;
            }
        }
        SaveLevelProgress(m);
    }
}
