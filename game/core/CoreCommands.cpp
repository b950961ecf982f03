/*
 * Registers console commands that report the game's state, read a saved value, drive a team's
 * buttons and jump straight into a level. The first two only read. Press acts through the loaded
 * level's registry, while DevStart and Play both end in TakeDeveloperStart, which raises the debug
 * switch and sends the game to its title screen. Play first overwrites the start fields on
 * GameManagerDebug that DevStart also relies on, so the two share that state.
 */
#include "game/core/CoreCommands.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/sdk/console/Console.h"
#include "engine/store/SaveStore.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/levels/LevelsManager.h"
#include "game/seams/GameManagerDebug.h"
#include "game/ui/UiManager.h"

using namespace engine;

namespace {
CommandResult State() {
    Json data = {{"scene", World::Current().sceneName()}, {"timeScale", Time::timeScale()}};
    // Each block adds its keys only when its manager exists, so an absent key means an absent
    // manager, not a zero value.
    if (GameManager* game = GameManager::NullProofI()) {
        data["state"] = EnumToString(game->currentState);
        data["transitionTo"] = EnumToString(game->transitionTo);
        data["mode"] = EnumToString(game->currentGameMode);
        data["scores"] = Json::array({game->scores[0], game->scores[1]});
        data["paused"] = game->gameplayPaused;
        data["gameInited"] = game->gameInited;
    }
    // This index is the catalogue's selected mode, reported as "world"; "mode" above is the
    // GameManager's own game mode.
    if (LevelsManager::i) data["world"] = LevelsManager::i->currentModeIndex;
    if (LoadedLevelManager* registry = LoadedLevelManager::I()) {
        data["arena"] = registry->arenaIndex;
        data["level"] = registry->levelIndex;
        data["levelNumber"] = registry->levelNumber;
        data["levelName"] = registry->levelData.name;
    }
    return CommandResult::Ok(std::move(data));
}

CommandResult Store(const std::string& key) {
    SaveStore* store = World::Current().GetSystem<SaveStore>();
    if (!store) return CommandResult::Fail("store: this run has no save store");
    std::optional<Json> value = store->LoadJson(key);
    // A missing key is a success with a null value; only a run without a store fails.
    return CommandResult::Ok({{"key", key}, {"value", value ? *value : Json()}});
}
// The same setters the fight buttons and keys go through, so the pause gate holds here too.
CommandResult Press(int team, const std::string& button, const std::string& direction) {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) return CommandResult::Fail("press: no loaded level");
    // Everything is checked before a setter is called, because the branches below treat any team
    // but 1 as team two and any button but "offense" as defense.
    if ((team != 1 && team != 2) || (button != "offense" && button != "defense") || (direction != "down" && direction != "up"))
        return CommandResult::Fail("press: expected TEAM (1 or 2), offense|defense and down|up");
    const bool down = direction == "down";
    if (button == "offense") team == 1 ? registry->SetTeamOneOffenseDown(down) : registry->SetTeamTwoOffenseDown(down);
    else team == 1 ? registry->SetTeamOneDefenseDown(down) : registry->SetTeamTwoDefenseDown(down);
    // The reply echoes the request, not the resulting level, so a press dropped by the pause gate
    // still answers Ok.
    return CommandResult::Ok({{"team", team}, {"button", button}, {"down", down}});
}

// Switches the developer start on and takes it now: entering the title screen again builds the
// start level instead. A title screen already shown leaves first, so its menu does not cover
// the fight. The switch stays on, as the authored one does (`debug debugLevel false` ends it).
void TakeDeveloperStart(GameManager& game, GameManagerDebug& debug) {
    // Raised before the transition is requested, so that the title screen's entry already finds it
    // set.
    debug.debugLevel = true;
    // The capture refers to the GameManager itself, not to this call's locals, so the GameManager
    // must still exist if the menu action runs this later.
    auto start = [&game] { game.transitionTo = GameManager::FSMTransitionTo::TitleScreen; };
    if (game.currentState == GameManager::GameStates::TitleScreen && UiManager::i)
        UiManager::i->DoUiAction(UiManager::UiActions::MainMenuOut, start);
    else start();
}

// A null game gives a null result, so a non-null result also proves that game is non-null; callers
// test only debug and then dereference both.
GameManagerDebug* DebugOf(GameManager* game) { return game ? game->GetComponent<GameManagerDebug>() : nullptr; }

// The authored developer start: a two-player fight on one keyboard.
CommandResult DevStart() {
    GameManager* game = GameManager::NullProofI();
    GameManagerDebug* debug = DebugOf(game);
    // The start level is tested as well because the reply reads its name.
    if (!debug || !debug->startLevel) return CommandResult::Fail("dev-start: no developer start level authored on the GameManager");
    TakeDeveloperStart(*game, *debug);
    return CommandResult::Ok({{"level", debug->startLevel->name}});
}

// A catalogue level as a one-player fight, through the same developer start.
CommandResult Play(int mode, int arena, int level) {
    GameManager* game = GameManager::NullProofI();
    GameManagerDebug* debug = DebugOf(game);
    LevelsManager* levels = LevelsManager::i.Get();
    if (!debug || !levels) return CommandResult::Fail("play: the game scene is not loaded yet");
    // The checks go from mode to arena to level because each list is indexed by the number before
    // it. Sizes are cast to int so that negative arguments compare as signed. With 2 modes, 0 and
    // 1 pass, and 2 fails with "no mode 2 (there are 2)".
    if (mode < 0 || mode >= static_cast<int>(levels->gameModes.size()))
        return CommandResult::Fail("play: no mode " + std::to_string(mode) + " (there are " +
                                   std::to_string(levels->gameModes.size()) + ")");
    const auto& arenas = levels->gameModes[mode].arenas;
    if (arena < 0 || arena >= static_cast<int>(arenas.size()))
        return CommandResult::Fail("play: mode " + std::to_string(mode) + " has no arena " + std::to_string(arena));
    const auto& list = arenas[arena].levels;
    if (level < 0 || level >= static_cast<int>(list.size()))
        return CommandResult::Fail("play: arena " + std::to_string(arena) + " has no level " + std::to_string(level));
    // Writing starts only after all three indices have passed, so a refused command leaves the
    // catalogue and the start fields as they were.
    levels->currentModeIndex = mode;
    // This and the fields below replace the previous developer start and are not put back, so a
    // later dev-start takes this level and mode instead of the authored ones.
    debug->startLevel = list[level];
    debug->startLevelMode = 0;
    debug->startGameModeIndex = mode;
    debug->startArenaIndex = arena;
    debug->startLevelIndex = level;
    TakeDeveloperStart(*game, *debug);
    return CommandResult::Ok({{"mode", mode}, {"arena", arena}, {"level", level}, {"levelName", list[level].name}});
}
}  // namespace

void RegisterCoreCommands(Console& console) {
    // The argument names follow the order of each handler's parameters; keep the two in step when
    // changing a signature.
    console.Register({
        MakeCommand("state", {}, "game state, mode, scores, loaded world, arena and level, time scale", &State),
        MakeCommand("store", {"key"}, "the saved value of a key (null when missing)", &Store),
        MakeCommand("press", {"team", "button", "direction"}, "holds (down) or releases (up) a team's offense or defense button",
                    &Press),
        MakeCommand("dev-start", {}, "starts the developer start level now (two players on one keyboard)", &DevStart),
        MakeCommand("play", {"mode", "arena", "level"}, "builds that catalogue level now as a one-player fight", &Play),
    });
}
