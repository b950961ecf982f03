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
    if (GameManager* game = GameManager::NullProofI()) {
        data["state"] = EnumToString(game->currentState);
        data["transitionTo"] = EnumToString(game->transitionTo);
        data["mode"] = EnumToString(game->currentGameMode);
        data["scores"] = Json::array({game->scores[0], game->scores[1]});
        data["paused"] = game->gameplayPaused;
        data["gameInited"] = game->gameInited;
    }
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
    return CommandResult::Ok({{"key", key}, {"value", value ? *value : Json()}});
}
// The same setters the fight buttons and keys go through, so the pause gate holds here too.
CommandResult Press(int team, const std::string& button, const std::string& direction) {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) return CommandResult::Fail("press: no loaded level");
    if ((team != 1 && team != 2) || (button != "offense" && button != "defense") || (direction != "down" && direction != "up"))
        return CommandResult::Fail("press: expected TEAM (1 or 2), offense|defense and down|up");
    const bool down = direction == "down";
    if (button == "offense") team == 1 ? registry->SetTeamOneOffenseDown(down) : registry->SetTeamTwoOffenseDown(down);
    else team == 1 ? registry->SetTeamOneDefenseDown(down) : registry->SetTeamTwoDefenseDown(down);
    return CommandResult::Ok({{"team", team}, {"button", button}, {"down", down}});
}

// Switches the authored developer start on and takes it now: entering the title screen again
// builds the start level instead (a two-player fight on one keyboard). A title screen already
// shown leaves first, so its menu does not cover the fight.
CommandResult DevStart() {
    GameManager* game = GameManager::NullProofI();
    auto* debug = game ? game->GetComponent<GameManagerDebug>() : nullptr;
    if (!debug || !debug->startLevel) return CommandResult::Fail("dev-start: no developer start level authored on the GameManager");
    debug->debugLevel = true;
    auto start = [game] { game->transitionTo = GameManager::FSMTransitionTo::TitleScreen; };
    if (game->currentState == GameManager::GameStates::TitleScreen && UiManager::i)
        UiManager::i->DoUiAction(UiManager::UiActions::MainMenuOut, start);
    else start();
    return CommandResult::Ok({{"level", debug->startLevel->name}});
}
}  // namespace

void RegisterCoreCommands(Console& console) {
    console.Register({
        MakeCommand("state", {}, "game state, mode, scores, loaded world, arena and level, time scale", &State),
        MakeCommand("store", {"key"}, "the saved value of a key (null when missing)", &Store),
        MakeCommand("press", {"team", "button", "direction"}, "holds (down) or releases (up) a team's offense or defense button",
                    &Press),
        MakeCommand("dev-start", {}, "starts the developer start level now (two players on one keyboard)", &DevStart),
    });
}
