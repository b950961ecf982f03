#pragma once
// The bindable ends of a fight button's pointer bindings: each forwards a press or release to
// the loaded level's button setter of the same name. It sits on the button itself because
// authored references inside a UI template cannot reach the scene's "LevelsManager" object.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/LoadedLevelManager.h"

class FightButtonInput : public engine::Component {
public:
    static void Methods(engine::MethodList<FightButtonInput>& m) {
        m.Add("SetTeamOneOffenseDown", Forward(&LoadedLevelManager::SetTeamOneOffenseDown))
            .Add("SetTeamOneDefenseDown", Forward(&LoadedLevelManager::SetTeamOneDefenseDown))
            .Add("SetTeamTwoOffenseDown", Forward(&LoadedLevelManager::SetTeamTwoOffenseDown))
            .Add("SetTeamTwoDefenseDown", Forward(&LoadedLevelManager::SetTeamTwoDefenseDown));
    }

private:
    static engine::MethodList<FightButtonInput>::Call Forward(void (LoadedLevelManager::*set)(bool)) {
        return [set](FightButtonInput&, const engine::BindingArg& arg) {
            if (LoadedLevelManager* level = LoadedLevelManager::I()) (level->*set)(arg.AsBool());
        };
    }
};
