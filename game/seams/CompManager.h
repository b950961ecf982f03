#pragma once
// Stand-in until the daily competition's level generator lands: the base seed of each Comp
// mode is kept as the real manager keeps it, and a Comp fight is built as a random versus
// level (the generator that turns the seed into the day's levels comes with the Comp mode).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/core/GameManager.h"

struct CompManager {
    /// Base seed by Comp mode index.
    std::map<int, int64_t> baseSeed;

    /// The manager of the current run, made on first use.
    static CompManager& I() {
        static CompManager instance;
        return instance;
    }
    void BuildingCompLevels(const std::vector<std::string>& uIManagerChildNames, bool childsNewActiveState,
                            GameManager::FSMTransitionTo transitionTo) {
        if (GameManager* game = GameManager::i.Get()) game->BuildingVSLevel(uIManagerChildNames, childsNewActiveState, transitionTo);
    }
};
