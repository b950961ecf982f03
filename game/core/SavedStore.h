#pragma once
// Everything the game remembers between runs, held in memory by the game hub: four typed
// dictionaries keyed by the saved key names, plus the progress, versus and equipment records.
// LoadSettings reads every key once at start-up; afterwards reads come from memory, and each
// Save method writes its keys back through the engine's save store. A failed save is logged
// and play goes on; a failed load gives the key's default (logged by the store).
//
// GameManager derives from this; the dependencies it needs from the hub (the developer
// switches) come through DebugSwitches().
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "game/core/DefaultSettings.h"
#include "game/seams/CustomizationManager.h"
#include "game/levels/LevelRecords.h"

class GameManagerDebug;

class SavedStore {
public:
    enum class DpiInputAdjustments { TwoPlayerPlayer1OffenseX = 0, TwoPlayerPlayer2OffenseX = 1, TwoPlayerPlayer2DefenseY = 2 };
    /// Stars per [arena][level] of one campaign mode.
    using LevelProgressList = std::vector<std::vector<LevelProgressData>>;
    /// Mode name -> arena index -> level index -> upgrade -> equipped (a present key is bought).
    using EquipData = std::map<std::string, std::map<int, std::map<int, std::map<LevelUpgrades::Upgrades, bool>>>>;
    using EquippedTable = std::map<EquippableType, int>;
    /// A list of bool saved as a JSON array of true/false (the JSON readers take no vector<bool>).
    struct UnlockFlags {
        std::vector<bool> flags;
        void Read(const engine::Json& j, engine::ReadContext& ctx);
        engine::Json Write() const;
    };
    using UnlockTable = std::map<EquippableType, UnlockFlags>;
    /// Row -> option -> on, in the order the rows and options were stored (draws walk it).
    using VSSettingsTable = engine::OrderedMap<engine::OrderedMap<bool>>;

    /// The layout version of the progress lists; a stored other one discards all progress.
    static constexpr float kProgressVersion = 2;

    virtual ~SavedStore() = default;

    engine::AssetRef<DefaultSettings> defaultSettings;
    /// The playlist master volume that the music setting scales; 0: taken from the audio at load.
    float initialPlaylistVolume = 0;
    std::map<std::string, float> floatSettings;
    std::map<std::string, int> intSettings;
    std::map<std::string, bool> boolSettings;
    std::map<std::string, std::string> stringSettings;
    float progressVersion = kProgressVersion;
    LevelProgressList levelProgressData, midbossLevelProgressData, bossLevelProgressData, mirrorLevelProgressData;
    VSSettingsTable vSSettings;
    EquipData equipData;

    /// The whole load, once, at start-up.
    void LoadSettings();

    // Saves: each writes the in-memory values of its keys; false when any write failed (logged).
    bool SaveTracking();
    bool SaveGeneralSettings();
    bool SaveAdsTimeoutSettings();
    bool SaveReviewSettings();
    bool SaveButtonSettings();
    bool SaveFirstTimerSettings();
    bool SaveLevelProgress(int modeIndex);
    bool SaveVSSettings();
    bool SaveEquipData();
    bool SaveEquippedSettings(int player);
    bool SaveCustomizationUnlocksSettings();
    bool SaveGold();
    bool SaveBonusLevelSettings(int modeIndex);
    bool SaveAlertSettings();
    bool SaveModeUnlockSettings();
    bool SaveInstallDate();
    bool SaveCoinUpdateDone();

    /// -1: the current mode; 1 midboss, 2 boss, 3 mirror, any other value the main list.
    LevelProgressList& GetLevelProgressData(int modeIndex);
    void SetLevelProgressData(LevelProgressList value, int modeIndex);
    /// 0.8 on a tablet (or with the tablet-buttons developer switch), else 1.
    float GetDpiBasedScale() const;
    float GetDpiBasedInputDefault(DpiInputAdjustments adjustment) const;
    static bool IsDefaultSetting(std::string_view optionName);

    void ResetAllSettings();
    /// The twelve two-player layout keys back to their defaults, in memory only.
    void ResetTwoPlayerButtonSettings();
    void ResetLevelProgressDataAllModes();
    void ResetVSSettings();
    void ResetEquippedSettings();
    void ResetCustomizationUnlocksSettings();
    void ResetBonusLevelSettingsAllModes();
    void ResetCoinUpdateDone();
    void ResetFirstTimerSettings();
    void ResetModeUnlockSettings();
    void ResetAlertSettings();
    void ResetAdSettings();
    void ResetInstallDate();
    void ResetLevelUpgrades();
    void DebugUnlockAllLevels(int modeIndex, int maxArenaIndex, int maxArenaMaxLevelIndex, int starsToGive);
    /// The one-time coin migration: gold for the stars already won and mode 0's bonus schedule
    /// replayed over them. LoadSettings runs it inside one store transaction with its done flag.
    void DoCoinUpdate();

protected:
    virtual const GameManagerDebug* DebugSwitches() const = 0;

private:
    struct ButtonKey;
    static const std::vector<ButtonKey>& ButtonKeys();
    float ButtonDefault(const ButtonKey& key, char axis) const;
    /// axis 's' (size), 'x' or 'y'.
    static std::string ButtonKeyName(const ButtonKey& key, char axis);
    /// Every layout key from button `firstButton` on (in the fixed order) to its default.
    void SetButtonDefaults(size_t firstButton);
    void LoadButtonSettings();
    void LoadAudioVolumes();
    void LoadProgress();
    void LoadCustomization();
    void LoadBonusLevelSettings();
    void LoadInfoSettings();
    void RunCoinUpdateOnce();
    void StampInstallDate();
    /// The saved gold; 0 (logged) when the stored amount is below 0.
    float ReadGold();
    bool CreateInitialLevelProgressDataAllModes();
    void CreateInitialVSSettings();
    void CreateInitialEquippedSettings(EquippedTable& table, int player);
    void ApplyEquippedSettings(const EquippedTable& table, int player);
    void CreateInitialCustomizationUnlocksSettings(UnlockTable& table);
    void ApplyCustomizationUnlocksSettings(const UnlockTable& table);
    float FirstBonusInject() const;
    bool TabletLayout() const;
};
