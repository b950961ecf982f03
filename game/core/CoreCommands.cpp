#include "game/core/CoreCommands.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/sdk/console/Console.h"
#include "engine/store/SaveStore.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/seams/LevelsManager.h"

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
}  // namespace

void RegisterCoreCommands(Console& console) {
    console.Register({
        MakeCommand("state", {}, "game state, mode, scores, loaded world, arena and level, time scale", &State),
        MakeCommand("store", {"key"}, "the saved value of a key (null when missing)", &Store),
    });
}
