#pragma once
// Turns one level record into the scene: tears the previous level down, takes the arena layout
// of the level's size (held directly, or loaded asynchronously by reference, the build's only
// wait), builds background, floor, walls, ceiling and decorations, fits the camera, shows the
// title and tip, spawns fighters and arena pieces, joins chains and hands back to the hub.
// Besides the registry's own resets it is the only writer of LoadedLevelManager.
//
// Everything is static; the state that must outlive one build (the layout cache, the pending
// load, the two roots) lives in a system of the current World, so a fresh World starts clean.
//
// Contract, in the order of a build:
//   BuildLevel  ->  [layout load]  ->  registry written  ->  DestroyCurrentLevel  ->  pieces,
//   camera, title, tip  ->  fighters (SetControllersHaveEnemies)  ->  arena objects
//   (SetControllersHaveImpasses)  ->  chains  ->  GameManager::BuildingLevelFinishedActions.
// A failed step logs, stops the build and takes the game back to the title screen.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/fighter/HumanidTypes.h"
#include "game/levels/LevelBuildTypes.h"
#include "game/levels/LevelRecords.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class ChainPoint;
class ControllerBase;
class Ice;

class LevelBuilder : public LevelBuildTypes {
public:
    using FacingSide = HumanidTypes::FacingSide;

    static constexpr int startCharacterSortingOrder = 1;
    static constexpr float wallEdgeCameraBuffer = 0.25f;  // metres outside each wall in the camera fit
    static constexpr float spawnRaiseMidBoss = 0.25f;     // metres: the bigger bodies stand taller
    static constexpr float spawnRaiseBossBrawl = 0.3f;
    static constexpr float spikesRaiseBoss = 0.5f;        // metres: spikes reach a boss's head
    static constexpr float spikesRaiseMidBoss = 0.25f;
    static constexpr float slopedIceDegrees = 7;

    /// What outlives one build, per World.
    struct State : engine::System {
        std::shared_ptr<const ArenaLevelData> arenaLevelData;
        std::string previousArenaLoadedName;  // cache key of arenaLevelData
        std::string handle;                   // content path of the by-reference load in use, or empty
        bool buildWaiting = false;            // a build waits for its layout
        engine::Handle<engine::Object> arenaRoot, arenaCharactersRoot;
    };
    static State& CurrentState();

    // --- Builds ------------------------------------------------------------------------------
    /// Starts a build; finishes in this call unless the layout must be loaded, then when the
    /// load completes. Refused (logged) while another build waits for its layout.
    /// `createTeamOnePrefab` and `swapTeams` are false at every call and have no effect.
    static void BuildLevel(const ArenaData& arenaData, const LevelData& levelData,
                           GameManager::FSMTransitionTo transitionTo, LevelBuildType levelBuildType,
                           bool createTeamOnePrefab, bool swapTeams);
    /// Tears the loaded level down and empties the registry (fighters leave physics at once).
    static void DestroyCurrentLevel();
    /// Switches off the object of every fighter in the list that still exists.
    static void DeactivateControllersList(const std::vector<engine::Handle<ControllerBase>>& list);
    /// Every ice piece under the arena root is marked as being destroyed.
    static void MarkIceAsBeingDestoryed();
    /// Joins chain points in pairs; the primary pass first, so primary points choose first.
    static void GenerateChains(const std::vector<ChainPoint*>& chainPoints, bool usePrimarySettings);
    /// The level title under the arena root, named as its template.
    static engine::Object* CreateBackgroundText2(const std::string& name, engine::Color color,
                                                 const std::string& subtext, float yShift);
    /// The tip "tips/{n}" under the arena root; it keeps its template's colour.
    static engine::Object* CreateTipsText(int tipNumber);
    static std::string GetSubText(std::string_view lowerName);
    static engine::Transform* ArenaRoot();
    static void ArenaRoot(engine::Transform* root);
    static engine::Transform* ArenaCharactersRoot();
    static void ArenaCharactersRoot(engine::Transform* root);

    // --- Spawning (LevelSpawning.cpp) --------------------------------------------------------
    /// Creates, places, turns, registers and initialises one fighter; team is 1 or 2.
    static engine::Object* InstantiateCharacterPrefab(const LevelData& levelData,
                                                      const CharacterPrefabData& characterPrefabData,
                                                      int teamMemberIndex, GameManager::FSMTransitionTo transitionTo,
                                                      int team, bool useSelectedInsteadOfEquipped,
                                                      bool usePlayer2Equipped, bool flipSpawnX);
    /// Step 6 of a fighter's creation, for a fighter built facing the other team's way: facing,
    /// tag, bone attachments, head sprite, keys, physics layers, chain labels, joint limits.
    static void TurnFighterToOtherSide(engine::Object& fighter, ControllerBase& controller, int team);
    /// Mirrors the angular limits of every limited limb joint, for a body turned to face the
    /// other way.
    static void MirrorJointLimits(engine::Object& fighter);
    /// Creates one arena piece under the arena root, turned to its side and registered.
    static engine::Object* InstantiateArenaObjectPrefab(const PrefabData& prefabData);
    static bool ShouldUseLevelUpgrades(GameManager::FSMTransitionTo transitionTo);
    static engine::Vec2 AdjustSpawnPositionOnIce(const Ice& ice, float x, float y);
    static engine::Vec3 AdjustSpawnRotationOnSloppedIce(const Ice& ice, engine::Vec3 euler);
    /// Rebuilds the customisation level's fighters for `player` (1 or 2).
    static void LiveTeamOneGeneration(bool useSelectedInsteadOfEquipped, int player);

private:
    struct Request {
        ArenaData arenaData;
        LevelData levelData;
        GameManager::FSMTransitionTo transitionTo;
        LevelBuildType levelBuildType;
    };
    /// Steps 4 to 14 with the layout in hand; false after logging a failed step.
    static bool Build(const Request& request);
    static void BuildOrRecover(const Request& request);
    /// Keeps a freshly obtained layout; the old reference goes only now that the new one is in.
    static void UseLayout(const std::string& key, std::shared_ptr<const ArenaLevelData> layout, std::string handle);
    static void Recover(const Request& request, const std::string& why);
    static bool BuildLayoutPieces(const ArenaLevelData& layout);
    static void FitCamera();
    static void CreateTitle(const std::string& levelName);
    static void SpawnFighters(const LevelData& levelData, GameManager::FSMTransitionTo transitionTo);
    static engine::Transform* RootNamed(engine::Handle<engine::Object>& cache, const char* name);
};
