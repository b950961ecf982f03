#pragma once
// The registry of the level built right now: its arena and level, the fighters of each team
// with their input sources and knockable bodies, the arena pieces switched per round, the
// walls, spikes, ice and barriers. Only the level builder fills and empties it; fighters, AI,
// weapons and the round cycle ask it who is closest, whether a team is down, where a wall's
// inner edge is. The four fight-button setters that the touch buttons call live here too.
// It sits on the scene object "LevelsManager".
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "game/control/ControllerBase.h"
#include "game/seams/ArenaPieces.h"
#include "game/fighter/HumanidController.h"
#include "game/levels/LevelRecords.h"
#include "game/control/PlayerInput.h"

namespace engine {
class Transform;
}

class LoadedLevelManager : public engine::Component {
public:
    enum class LevelType { normal = 0, bonus = 1 };
    enum class Wall { left = 0, right = 1 };

    static engine::Handle<LoadedLevelManager> i;
    /// The registry, found on the scene object "LevelsManager" when `i` is empty.
    static LoadedLevelManager* I();

    LevelType levelType = LevelType::normal;
    ArenaData arenaData;
    LevelData levelData;
    std::vector<engine::Handle<ControllerBase>> teamOneControllers, teamTwoControllers;
    std::vector<engine::Handle<PlayerInput>> teamOnePlayerInputs, teamTwoPlayerInputs;
    std::vector<engine::Handle<HumanidController>> teamOneKnockables, teamTwoKnockables;
    /// Components that implement IActiveArenaObject.
    std::vector<engine::Handle<engine::Component>> activeArenaObjects;
    std::vector<engine::Handle<Impass>> impasses;
    int arenaIndex = 0, levelIndex = 0, levelNumber = 0;
    engine::Handle<engine::Collider> floor, leftWall, rightWall, leftSpikes, rightSpikes;
    float timeSinceLastClosestCalcedThreshold = 0.25f;  // seconds a cached closest enemy holds
    float timeSinceLastClosestEnemyOfTeamOne = 0, timeSinceLastClosestEnemyOfTeamTwo = 0;
    engine::Handle<ControllerBase> closestEnemyOfTeamOne, closestEnemyOfTeamTwo;
    engine::Handle<Impass> teamOneForwardImpass, teamTwoForwardImpass;
    engine::Handle<Ice> ice;

    static void Fields(engine::FieldList<LoadedLevelManager>& f) {
        f("timeSinceLastClosestCalcedThreshold", &LoadedLevelManager::timeSinceLastClosestCalcedThreshold);
    }
    void Awake() override;
    /// Both closest-enemy caches age by the scaled frame time, so a pause keeps them.
    void Update() override;

    /// levelData.maxScore: the round wins that take the fight.
    int MaxScore() const { return levelData.maxScore; }
    /// The cached closest enemy of team 1 (any other value: team 2), looked up again when the
    /// cache is empty or older than the threshold; none when the other team is empty (logged).
    ControllerBase* GetClosestEnemyController(int enemyOfTeam);
    /// The next query of that team after any further time looks up afresh.
    void SetNextFrameCalcClosestEnemy(int enemyOfTeam);
    /// Every knockable of team 1 or 2 is knocked out (or is this frame); false for an empty
    /// team or any other team number.
    bool IsTeamKnocked(int team) const;
    /// The forward barrier of team 1 (any other value: team 2), found once per level; its
    /// prevent-pass overrides are then applied to that team.
    engine::Transform* GetForwardImpass(int team);
    /// The inner edge of a wall in x, moved inwards by `buffer`; 0 (logged) without that wall.
    float GetWallEdge(Wall wall, float buffer) const;
    float GetSpikeEdge(Wall wall, float buffer) const;
    int GetPhysicsLayer(int team) const;
    engine::Color GetTeamColor(int team) const;
    void SetControllersHaveEnemies();
    void SetControllersHaveImpasses();
    void ResetClosestControllers();
    void ResetImpasses();
    void ResetSpikeWalls();
    void ResetIce();
    void ActivateActiveArenaObjects();
    void DeactivateActiveArenaObjects();
    bool HasLoadedLevelBeenBeaten() const;
    int GetStarAchieved() const;

    // Fight buttons: a press is dropped while play is paused (team one's passes in the
    // tutorial); a release always passes.
    void SetTeamOneOffenseDown(bool value);
    void SetTeamOneDefenseDown(bool value);
    void SetTeamTwoOffenseDown(bool value);
    void SetTeamTwoDefenseDown(bool value);

private:
    ControllerBase* CalcAndGetClosestEnemyController(int enemyOfTeam);
    Impass* CalcAndGetForwardImpass(int team);
    void ApplyImpassCustomValuesToTeam(const Impass& impass, int team);
    /// The team's fighters that are HumanidControllers, live ones only.
    std::vector<HumanidController*> Humanids(int team) const;
    const LevelProgressData* LoadedLevelProgress() const;
    float ColliderEdge(const engine::Handle<engine::Collider>& left, const engine::Handle<engine::Collider>& right,
                       Wall wall, float buffer, const char* what) const;
    void PassButton(bool isTeamOne, bool pressed, void (PlayerInput::*set)(bool));
};

template <>
struct engine::EnumNames<LoadedLevelManager::LevelType> {
    using T = LoadedLevelManager::LevelType;
    static constexpr EnumName<T> names[] = {{T::normal, "normal"}, {T::bonus, "bonus"}};
};
