/*
 * Checks how the game's saved values are loaded at start-up, written by each save method and read
 * back by a later start. Load() starts the Game scene and runs three frames, after which the
 * settings maps, progress lists and customization state are filled from the store. A second Load()
 * within one test acts as the next launch on the same store. Tests of older or damaged saves
 * therefore call Start first, plant their records through run.store(), and only then call Load().
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "GameWorld.h"
#include "engine/base/Log.h"
#include "engine/sdk/Platform.h"
#include "game/seams/CustomizationManager.h"

using namespace engine;

namespace {
// Every key the game saves with the content's four modes (prefixes "", midboss, boss, mirror).
const std::vector<std::string>& AllKeys() {
    // Built on the first call and shared by later ones, so callers can loop over the returned
    // reference without copying. It holds 26 plain keys, 18 button keys and 12 bonus keys, 56 in
    // all.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"installDate", "firstTimeUser", "totalTimePlayed", "sound", "music", "tips",
                                      "currentAdsTimeTimeout", "timePlayedSinceReviewRequest", "isFirstRequestNeeded",
                                      "hasViewedShop", "hasViewedDojoLevels", "progressVersion", "LevelProgressData",
                                      "MidBossLevelProgressData", "BossLevelProgressData", "MirrorLevelProgressData",
                                      "VSSettings", "equipData", "gold", "Equipped", "Equipped2", "CustomizationUnlocks",
                                      "modeUnlockDone", "alertQueue", "alertNeeded", "coinUpdateDone"};
        // Six button stems times three suffixes, such as "Defense1p_size". These are the only keys
        // in the list with an underscore, and the button case of EachSaveWritesExactlyItsKeys
        // picks them out by that character.
        for (const char* b : {"Defense1p", "Offense1p", "Defense2pPlayer1", "Offense2pPlayer1", "Defense2pPlayer2", "Offense2pPlayer2"})
            for (const char* s : {"_size", "_x", "_y"}) k.push_back(std::string(b) + s);
        // The first mode has an empty prefix, so its key is plain "nextBonusLevel", while the next
        // mode's is "midbossnextBonusLevel".
        for (const char* p : {"", "midboss", "boss", "mirror"})
            for (const char* s : {"nextBonusLevel", "bonusLevelIndex", "bonusInjectIndex"}) k.push_back(std::string(p) + s);
        return k;
    }();
    return keys;
}

// GoogleTest builds a new fixture object for every test, so what one test changes in its GameWorld
// is not carried into the next through this member.
class SavedStoreTest : public ::testing::Test {
protected:
    /// The Game scene with the store loaded (start-up step 2 has run).
    GameManager& Load() {
        // Start alone is not enough: the frames let the start-up steps run. After a second Load(),
        // work with the reference it returns and not with one from before the restart.
        run.Start("Game");
        run.Frames(3);
        return run.game();
    }
    // Asks the store about the keys of AllKeys() and no others. A new saved value has to be listed
    // there before the exact comparison of keys can notice it.
    std::set<std::string> KeysInFile() {
        std::set<std::string> present;
        for (const auto& k : AllKeys())
            if (run.store().HasKey(k)) present.insert(k);
        return present;
    }
    GameWorld run;
};
}  // namespace

TEST_F(SavedStoreTest, FreshStoreGivesEveryDefault) {
    GameManager& g = Load();
    // Player 2's buttons mirror player 1's in x, hence 330 against -330. The last two rows show
    // that the campaign and the boss mode each keep a bonus counter of their own, both starting at
    // 4.
    struct FloatKey {
        const char* key;
        float value;
    } floats[] = {{"firstTimeUser", 0}, {"totalTimePlayed", 0}, {"sound", 1}, {"music", 0.75f},
                  {"currentAdsTimeTimeout", 0}, {"timePlayedSinceReviewRequest", 0}, {"gold", 0},
                  {"Defense1p_size", 1}, {"Defense1p_x", 40}, {"Defense2pPlayer1_size", 0.9f},
                  {"Offense2pPlayer1_x", 330}, {"Offense2pPlayer2_x", -330}, {"Defense2pPlayer2_y", 30},
                  {"nextBonusLevel", 4}, {"bossnextBonusLevel", 4}};
    for (auto [key, value] : floats) EXPECT_FLOAT_EQ(g.floatSettings[key], value) << key;
    // Only the first pair spells out its type, which fixes the element type for the braced ones
    // after it. coinUpdateDone is true after the very first start, although there were no stars to
    // pay for and gold is still 0.
    for (auto [key, value] : {std::pair{"tips", true}, {"isFirstRequestNeeded", true}, {"hasViewedShop", false},
                              {"hasViewedDojoLevels", false}, {"coinUpdateDone", true}})
        EXPECT_EQ(g.boolSettings[key], value) << key;
    EXPECT_EQ(g.intSettings["bonusLevelIndex"], 0);
    EXPECT_EQ(g.intSettings["mirrorbonusInjectIndex"], 0);
    // "none" must not survive the first start. The next check compares the store with the live
    // value, so a date that was set only in memory would fail.
    EXPECT_NE(g.stringSettings["installDate"], "none");
    EXPECT_EQ(run.store().LoadString("installDate", ""), g.stringSettings["installDate"]) << "stamped and saved";

    // Progress padded to the catalogue: world 0 has its dojo of 3 levels and six arenas of 10;
    // the mirror mode its dojo and three arenas.
    ASSERT_EQ(g.levelProgressData.size(), 7u);
    // Index 0 is the dojo and the arenas follow, giving 1 + 6 = 7 entries here and 1 + 3 = 4 for
    // the mirror mode.
    EXPECT_EQ(g.levelProgressData[1].size(), 10u);
    EXPECT_EQ(g.mirrorLevelProgressData.size(), 4u);
    // Start-up also writes the padded list back; it does not just extend it in memory.
    EXPECT_TRUE(run.store().HasKey("MirrorLevelProgressData"));

    // Player 2 wears colour 4 by default; item 0 of every category and colour 4 are unlocked.
    CustomizationManager* c = CustomizationManager::I();
    // The second argument is the player number, so the two players' defaults differ: colour 4 for
    // player 2 and colour 0 for player 1.
    EXPECT_EQ(c->GetEquippedOrSelectedIndex(EquippableType::playerColor, 2, false), 4);
    EXPECT_EQ(c->GetEquippedOrSelectedIndex(EquippableType::playerColor, 1, false), 0);
    EXPECT_FALSE(c->GetEquippable(EquippableType::face, 0, false).isLocked);
    EXPECT_TRUE(c->GetEquippable(EquippableType::face, 1, false).isLocked);
    EXPECT_FALSE(c->GetEquippable(EquippableType::playerColor, 4, false).isLocked);
}

// A fresh install on a tablet: every button 0.8 of its authored size, three nudged.
TEST_F(SavedStoreTest, AFreshTabletGetsTheTabletButtonLayout) {
    // Load() is not used because the platform has to be added between Start and the first frames.
    // The default layout is chosen during those frames.
    run.Start("Game");
    run.world->AddSystem<Platform>(PlatformDef{.kind = PlatformKind::Tablet});
    run.Frames(3);
    GameManager& g = run.game();
    const DefaultSettings& d = *g.defaultSettings.Get();
    // The scale is multiplied but the nudges are added to the authored position unscaled. An
    // authored scale of 0.9 gives 0.72, and an authored x of 330 with dx -35 gives 295.
    struct Case {
        const char* stem;
        const ButtonSettings& authored;
        float dx, dy;
    } cases[] = {{"Defense1p", d.Button1pDefense, 0, 0},         {"Offense1p", d.Button1pOffense, 0, 0},
                 {"Defense2pPlayer1", d.Button2pDefensePlayer1, 0, 0}, {"Offense2pPlayer1", d.Button2pOffensePlayer1, -35, 0},
                 {"Defense2pPlayer2", d.Button2pDefensePlayer2, 0, -23}, {"Offense2pPlayer2", d.Button2pOffensePlayer2, 23, 0}};
    for (const Case& c : cases) {
        std::string stem = c.stem;
        EXPECT_FLOAT_EQ(g.floatSettings[stem + "_size"], c.authored.scale * 0.8f) << stem;
        EXPECT_FLOAT_EQ(g.floatSettings[stem + "_x"], c.authored.x + c.dx) << stem;
        EXPECT_FLOAT_EQ(g.floatSettings[stem + "_y"], c.authored.y + c.dy) << stem;
    }
}

TEST_F(SavedStoreTest, EachSaveWritesExactlyItsKeys) {
    GameManager& g = Load();
    using Keys = std::set<std::string>;
    // Taken from AllKeys() by the underscore rather than written out, because SaveButtonSettings
    // writes all 18 button keys in one go.
    Keys buttons;
    for (const auto& k : AllKeys())
        if (k.find('_') != std::string::npos) buttons.insert(k);
    // Each row pairs a save call with the full set of keys it may leave behind. The lambdas hold g
    // by reference, so the game must not be restarted while the table is in use.
    // SaveLevelProgress(7) shows that a mode number beyond the four falls back to the campaign's
    // key, and each progress save also writes progressVersion.
    struct Case {
        const char* method;
        std::function<bool()> save;
        Keys keys;
    } cases[] = {
        {"SaveTracking", [&] { return g.SaveTracking(); }, {"firstTimeUser", "totalTimePlayed"}},
        {"SaveGeneralSettings", [&] { return g.SaveGeneralSettings(); }, {"sound", "music", "tips"}},
        {"SaveAdsTimeoutSettings", [&] { return g.SaveAdsTimeoutSettings(); }, {"currentAdsTimeTimeout"}},
        {"SaveReviewSettings", [&] { return g.SaveReviewSettings(); }, {"timePlayedSinceReviewRequest", "isFirstRequestNeeded"}},
        {"SaveButtonSettings", [&] { return g.SaveButtonSettings(); }, buttons},
        {"SaveFirstTimerSettings", [&] { return g.SaveFirstTimerSettings(); }, {"hasViewedShop", "hasViewedDojoLevels"}},
        {"SaveLevelProgress(0)", [&] { return g.SaveLevelProgress(0); }, {"progressVersion", "LevelProgressData"}},
        {"SaveLevelProgress(2)", [&] { return g.SaveLevelProgress(2); }, {"progressVersion", "BossLevelProgressData"}},
        {"SaveLevelProgress(7)", [&] { return g.SaveLevelProgress(7); }, {"progressVersion", "LevelProgressData"}},
        {"SaveVSSettings", [&] { return g.SaveVSSettings(); }, {"VSSettings"}},
        {"SaveEquipData", [&] { return g.SaveEquipData(); }, {"equipData"}},
        {"SaveEquippedSettings(1)", [&] { return g.SaveEquippedSettings(1); }, {"Equipped"}},
        {"SaveEquippedSettings(2)", [&] { return g.SaveEquippedSettings(2); }, {"Equipped2"}},
        {"SaveCustomizationUnlocksSettings", [&] { return g.SaveCustomizationUnlocksSettings(); }, {"CustomizationUnlocks"}},
        {"SaveGold", [&] { return g.SaveGold(); }, {"gold"}},
        {"SaveBonusLevelSettings(1)", [&] { return g.SaveBonusLevelSettings(1); },
         {"midbossnextBonusLevel", "midbossbonusLevelIndex", "midbossbonusInjectIndex"}},
        {"SaveAlertSettings", [&] { return g.SaveAlertSettings(); }, {"alertQueue", "alertNeeded"}},
        {"SaveModeUnlockSettings", [&] { return g.SaveModeUnlockSettings(); }, {"modeUnlockDone"}},
        {"SaveInstallDate", [&] { return g.SaveInstallDate(); }, {"installDate"}},
        {"SaveCoinUpdateDone", [&] { return g.SaveCoinUpdateDone(); }, {"coinUpdateDone"}},
    };
    for (auto& c : cases) {
        // Emptying the store before each row leaves only that row's keys to be found. The values
        // being saved stay in the GameManager, so the store can be wiped without loading again.
        ASSERT_TRUE(run.store().DeleteAll());
        EXPECT_TRUE(c.save()) << c.method;
        // Comparing whole sets catches a key written by mistake as well as one that was left out.
        EXPECT_EQ(KeysInFile(), c.keys) << c.method;
    }
}

TEST_F(SavedStoreTest, ReloadGivesBackWhatWasSaved) {
    GameManager& g = Load();
    // Every value set here differs from its default, for instance gold 123 against 0 and tips
    // false against true, so a reload that fell back to defaults would fail.
    g.floatSettings["gold"] = 123;
    g.floatSettings["sound"] = 0.25f;
    g.boolSettings["tips"] = false;
    g.floatSettings["Offense2pPlayer2_x"] = 42;
    // Indexed by world and then level. Entry [1][2] exists because loading padded the list to the
    // catalogue.
    g.levelProgressData[1][2].starsAchieved = 3;
    g.vSSettings["arenas"]["ruins"] = false;
    g.equipData["Dojo"][1][2][LevelUpgrades::Upgrades::Shield_metal] = true;
    // The setter takes the item before the player, here item 3 for player 1, while the getter
    // further down takes the player directly after the type.
    CustomizationManager::I()->SetEquippedOrSelected(EquippableType::eyes, 3, 1, false);
    CustomizationManager::I()->SetUnlocked(EquippableType::eyes, 3, true);
    // Nothing reaches the store until these calls run. The chain stops at the first save that
    // returns false, and the assertion then ends the test before the reload.
    ASSERT_TRUE(g.SaveGold() && g.SaveGeneralSettings() && g.SaveButtonSettings() && g.SaveLevelProgress(0) &&
                g.SaveVSSettings() && g.SaveEquipData() && g.SaveEquippedSettings(1) &&
                g.SaveCustomizationUnlocksSettings());

    GameManager& again = Load();
    EXPECT_EQ(again.floatSettings["gold"], 123);
    EXPECT_EQ(again.floatSettings["sound"], 0.25f);
    EXPECT_FALSE(again.boolSettings["tips"]);
    EXPECT_EQ(again.floatSettings["Offense2pPlayer2_x"], 42);
    EXPECT_EQ(again.levelProgressData[1][2].starsAchieved, 3);
    EXPECT_FALSE(again.vSSettings["arenas"]["ruins"]);
    EXPECT_TRUE(again.equipData["Dojo"][1][2][LevelUpgrades::Upgrades::Shield_metal]);
    // The manager is fetched again through I(), since the restart may have replaced the one used
    // before.
    EXPECT_EQ(CustomizationManager::I()->GetEquippedOrSelectedIndex(EquippableType::eyes, 1, false), 3);
    EXPECT_FALSE(CustomizationManager::I()->GetEquippable(EquippableType::eyes, 3, false).isLocked);
    // The loaded sound value must also be applied to the audio system, not merely kept in the
    // settings map.
    EXPECT_EQ(run.world->GetSystem<AudioSystem>()->masterVolume(), 0.25f);
}

TEST_F(SavedStoreTest, CoinUpdatePaysTheStarsOnceAndReplaysTheBonusSchedule) {
    run.Start("Game");  // an older install: stars won, no migration done yet
    // Three worlds of three levels, fewer than the catalogue's seven worlds, as a shorter list
    // from an older install would be. No progressVersion is planted, and the stars still count.
    SavedStore::LevelProgressList progress(3, std::vector<LevelProgressData>(3));
    progress[1][0].starsAchieved = 2;
    progress[1][1].starsAchieved = 1;
    progress[2][0].starsAchieved = 3;
    ASSERT_TRUE(run.store().SaveRecord("LevelProgressData", progress));
    // The missing flag is what makes the next start pay for the stars.
    run.store().DeleteKey("coinUpdateDone");

    GameManager& g = Load();
    // Worlds 1 and 2 hold 2 + 1 + 3 = 6 stars, so 6 * 10 = 60. A second payment on the later start
    // would show as 120.
    EXPECT_FLOAT_EQ(g.floatSettings["gold"], 60) << "6 stars at 10 gold each";
    EXPECT_TRUE(run.store().LoadBool("coinUpdateDone", false));
    EXPECT_TRUE(run.store().HasKey("bonusInjectIndex"));

    GameManager& again = Load();
    EXPECT_FLOAT_EQ(again.floatSettings["gold"], 60) << "the migration runs once";
}

TEST_F(SavedStoreTest, AnotherProgressVersionDiscardsTheStars) {
    run.Start("Game");
    SavedStore::LevelProgressList progress(2, std::vector<LevelProgressData>(3));
    progress[1][0].starsAchieved = 2;
    // Version 1 differs from the current 2, so the planted stars must not be taken over. Loading
    // then stores 2, so the next start sees matching versions.
    ASSERT_TRUE(run.store().SaveRecord("LevelProgressData", progress) && run.store().SaveFloat("progressVersion", 1));
    GameManager& g = Load();
    // An assertion rather than an expectation, because the next line indexes into the list.
    ASSERT_EQ(g.levelProgressData.size(), 7u);
    EXPECT_EQ(g.levelProgressData[1][0].starsAchieved, 0);
    EXPECT_EQ(run.store().LoadFloat("progressVersion", 0), 2);
}

TEST_F(SavedStoreTest, DamagedValuesAreLoggedAndReplacedByTheirDefaultsAlone) {
    run.Start("Game");
    // Two bad values around a good one: gold below zero, a usable sound level and a progress list
    // with no worlds. The good one shows that a fault in one key does not reset the others.
    ASSERT_TRUE(run.store().SaveFloat("gold", -5) && run.store().SaveFloat("sound", 0.25f) &&
                run.store().SaveRecord("LevelProgressData", SavedStore::LevelProgressList{}));
    // Capture starts after the planting, so the text holds only what loading logs. No ASSERT
    // stands between turning it on and off, because a fatal failure there would leave capture on
    // for later tests.
    engine::Log::SetCapture(true);
    GameManager& g = Load();
    std::string log = engine::Log::TakeCaptured();
    engine::Log::SetCapture(false);
    EXPECT_EQ(g.floatSettings["gold"], 0);
    EXPECT_NE(log.find("saved gold -5 is below 0"), std::string::npos) << log;
    EXPECT_EQ(g.levelProgressData.size(), 7u);  // the campaign starts afresh
    EXPECT_NE(log.find("'LevelProgressData' holds an empty progress list"), std::string::npos) << log;
    EXPECT_EQ(g.floatSettings["sound"], 0.25f);  // the rest is kept
}
