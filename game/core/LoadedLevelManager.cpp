/*
 * Answers the fight code's questions about the loaded level: who the nearest enemy is, where walls
 * and spikes begin, whether a team is down, and which progress entry belongs to the level.
 * Fighters, impasses and arena pieces are held by handles, and dead ones are filtered out at each
 * use. Nearest enemies and forward impasses are found on demand and cached per team; Update only
 * ages the enemy caches, and the reset methods empty them between levels. The methods that raise
 * the fighters' enemy and impass flags read the same lists, so these must be filled first.
 */
#include "game/core/LoadedLevelManager.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"

using namespace engine;

namespace {
constexpr const char* kLog = "LoadedLevelManager";
constexpr int kEmptyTeamLayer = 8;
constexpr int kOtherTeamLayer = 10;

float RootX(const ControllerBase& c) {
    const Component* body = c.root.Get();
    return (body ? body->transform() : c.transform()).position().x;
}

// Keeps the order of the list, so element 0 is the first member still alive. The raw pointers are
// meant for immediate use; the handles are what may be stored.
template <class T>
std::vector<T*> Live(const std::vector<Handle<T>>& handles) {
    std::vector<T*> out;
    for (const auto& h : handles)
        if (T* t = h.Get()) out.push_back(t);
    return out;
}
}  // namespace

Handle<LoadedLevelManager> LoadedLevelManager::i;

LoadedLevelManager* LoadedLevelManager::I() { return FindSingleton(i, "LevelsManager"); }

void LoadedLevelManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::WhenRoot); }

void LoadedLevelManager::Update() {
    timeSinceLastClosestEnemyOfTeamOne += Time::deltaTime();
    timeSinceLastClosestEnemyOfTeamTwo += Time::deltaTime();
}

// Any number other than 1 is taken as team 2. Until the cached enemy's age passes the threshold it
// is returned without another look at its position or knocked-out state; an empty handle forces a
// search at once.
ControllerBase* LoadedLevelManager::GetClosestEnemyController(int enemyOfTeam) {
    bool one = enemyOfTeam == 1;
    ControllerBase* cached = (one ? closestEnemyOfTeamOne : closestEnemyOfTeamTwo).Get();
    float age = one ? timeSinceLastClosestEnemyOfTeamOne : timeSinceLastClosestEnemyOfTeamTwo;
    if (!cached || age > timeSinceLastClosestCalcedThreshold) return CalcAndGetClosestEnemyController(enemyOfTeam);
    return cached;
}

// Sets the age to exactly the threshold. The test in GetClosestEnemyController is a strict
// "greater than", so queries before the next Update still get the cached enemy, and the time added
// there tips it over.
void LoadedLevelManager::SetNextFrameCalcClosestEnemy(int enemyOfTeam) {
    (enemyOfTeam == 1 ? timeSinceLastClosestEnemyOfTeamOne : timeSinceLastClosestEnemyOfTeamTwo) =
        timeSinceLastClosestCalcedThreshold;
}

ControllerBase* LoadedLevelManager::CalcAndGetClosestEnemyController(int enemyOfTeam) {
    // Team 1 stands left of team 2: its closest enemy has the smallest x, and the other way round.
    bool one = enemyOfTeam == 1;
    (one ? timeSinceLastClosestEnemyOfTeamOne : timeSinceLastClosestEnemyOfTeamTwo) = 0;
    std::vector<ControllerBase*> candidates = Live(one ? teamTwoControllers : teamOneControllers);
    // A lone candidate is returned even when knocked out. Otherwise the first pass looks at
    // standing fighters only, and the second takes anyone if all are down. For team 1 with enemies
    // at x 2 (knocked out), 5 and 7 the first pass gives 5; with all three down the second gives
    // 2.
    auto closest = [&](bool skipKnocked) -> ControllerBase* {
        if (candidates.size() == 1) return candidates[0];
        ControllerBase* best = nullptr;
        float bestX = one ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
        for (ControllerBase* c : candidates) {
            if (skipKnocked && c->isKnockedOut) continue;
            float x = RootX(*c);
            // The strict comparison leaves a tie with the fighter earlier in the list.
            if (one ? x < bestX : x > bestX) best = c, bestX = x;
        }
        return best;
    };
    ControllerBase* best = closest(true);
    if (!best) best = closest(false);
    // The second pass accepts knocked-out fighters, so this means the other team has no live
    // controller at all.
    if (!best) {
        LogError(kLog, "Error: Get closest called when they don't have enemies");
        SetControllersHaveEnemies();
        return nullptr;
    }
    (one ? closestEnemyOfTeamOne : closestEnemyOfTeamTwo) = best;
    return best;
}

// A team without live members does not count as knocked out, so an empty or unfilled list cannot
// end a round. Either flag is enough for a fighter to be down, and one still standing makes the
// answer false.
bool LoadedLevelManager::IsTeamKnocked(int team) const {
    if (team != 1 && team != 2) return false;
    std::vector<HumanidController*> knockables = Live(team == 1 ? teamOneKnockables : teamTwoKnockables);
    if (knockables.empty()) return false;
    for (HumanidController* h : knockables)
        if (!h->isKnockedOut && !h->wasKnockedOutThisFrame) return false;
    return true;
}

// The search, and with it the impass's custom values, runs only while the cache is empty or its
// impass is gone. A failed search leaves it empty, so the next call searches and logs again.
Transform* LoadedLevelManager::GetForwardImpass(int team) {
    Handle<Impass>& cache = team == 1 ? teamOneForwardImpass : teamTwoForwardImpass;
    if (!cache) cache = CalcAndGetForwardImpass(team);
    return cache ? &cache->transform() : nullptr;
}

// The first live match in list order wins. Finding it also changes the team's fighters, so this is
// more than a lookup.
Impass* LoadedLevelManager::CalcAndGetForwardImpass(int team) {
    for (Impass* impass : Live(impasses))
        if (team == 1 ? impass->isTeamOneForwardImpass : impass->isTeamTwoForwardImpass) {
            ApplyImpassCustomValuesToTeam(*impass, team);
            return impass;
        }
    LogError(kLog, "Error: team ", team, " impass not found");
    return nullptr;
}

// Each value is copied only if its own switch is on; the others keep what the fighter already had.
void LoadedLevelManager::ApplyImpassCustomValuesToTeam(const Impass& impass, int team) {
    for (HumanidController* h : Humanids(team == 1 ? 1 : 2)) {
        if (impass.doCustomPreventPassForce) h->preventPassForce = impass.customPreventPassForce;
        if (impass.doCustomPreventPassBuffer) h->preventPassBuffer = impass.customPreventPassBuffer;
        if (impass.doCustomPreventPassCurve) h->preventPassCurve = impass.customPreventPassCurve;
    }
}

std::vector<HumanidController*> LoadedLevelManager::Humanids(int team) const {
    std::vector<HumanidController*> out;
    for (ControllerBase* c : Live(team == 1 ? teamOneControllers : teamTwoControllers))
        if (auto* h = dynamic_cast<HumanidController*>(c)) out.push_back(h);
    return out;
}

// Gives the x of the side facing the arena, moved inwards by the buffer. A right wall whose bounds
// start at x 10 gives 9.5 with a buffer of 0.5; a left wall ending at -10 gives -9.5. A missing
// collider gives plain 0, without the buffer.
float LoadedLevelManager::ColliderEdge(const Handle<Collider>& left, const Handle<Collider>& right, Wall wall,
                                       float buffer, const char* what) const {
    const Collider* collider = (wall == Wall::right ? right : left).Get();
    if (!collider) {
        LogError(kLog, "no ", wall == Wall::right ? "right " : "left ", what, " in the loaded level; edge taken as 0");
        return 0;
    }
    return wall == Wall::right ? collider->bounds().min().x - buffer : collider->bounds().max().x + buffer;
}

float LoadedLevelManager::GetWallEdge(Wall wall, float buffer) const {
    return ColliderEdge(leftWall, rightWall, wall, buffer, "wall");
}

float LoadedLevelManager::GetSpikeEdge(Wall wall, float buffer) const {
    return ColliderEdge(leftSpikes, rightSpikes, wall, buffer, "spikes");
}

// The first live member's layer stands for the whole team. Numbers other than 0, 1 and 2 share one
// fixed layer, and a team with nobody alive gets another.
int LoadedLevelManager::GetPhysicsLayer(int team) const {
    if (team == 0) return 0;
    if (team != 1 && team != 2) return kOtherTeamLayer;
    std::vector<ControllerBase*> members = Live(team == 1 ? teamOneControllers : teamTwoControllers);
    return members.empty() ? kEmptyTeamLayer : members[0]->object().layer;
}

// Unlike GetPhysicsLayer, this reads any number other than 1 as team 2. An empty team is white.
Color LoadedLevelManager::GetTeamColor(int team) const {
    std::vector<ControllerBase*> members = Live(team == 1 ? teamOneControllers : teamTwoControllers);
    return members.empty() ? Color(1, 1, 1, 1) : members[0]->color;
}

// Each team's flag depends on the other team's list. Flags are only raised here, never lowered.
void LoadedLevelManager::SetControllersHaveEnemies() {
    bool oneHasEnemies = !Live(teamTwoControllers).empty(), twoHasEnemies = !Live(teamOneControllers).empty();
    if (oneHasEnemies)
        for (HumanidController* h : Humanids(1)) h->hasEnemies = true;
    if (twoHasEnemies)
        for (HumanidController* h : Humanids(2)) h->hasEnemies = true;
}

// One impass may serve both teams, so the whole list is scanned before any flag is set.
void LoadedLevelManager::SetControllersHaveImpasses() {
    bool one = false, two = false;
    for (Impass* impass : Live(impasses)) one |= impass->isTeamOneForwardImpass, two |= impass->isTeamTwoForwardImpass;
    if (one)
        for (HumanidController* h : Humanids(1)) h->hasForwardImpass = true;
    if (two)
        for (HumanidController* h : Humanids(2)) h->hasForwardImpass = true;
}

// Zero ages do not delay the next search, because the emptied handles force it.
void LoadedLevelManager::ResetClosestControllers() {
    timeSinceLastClosestEnemyOfTeamOne = timeSinceLastClosestEnemyOfTeamTwo = 0;
    closestEnemyOfTeamOne.Reset();
    closestEnemyOfTeamTwo.Reset();
}

// The next GetForwardImpass searches again and so applies the custom values to the fighters listed
// by then.
void LoadedLevelManager::ResetImpasses() {
    teamOneForwardImpass.Reset();
    teamTwoForwardImpass.Reset();
}

// Until new spikes are set, GetSpikeEdge logs an error and returns 0.
void LoadedLevelManager::ResetSpikeWalls() {
    leftSpikes.Reset();
    rightSpikes.Reset();
}

void LoadedLevelManager::ResetIce() { ice.Reset(); }

void LoadedLevelManager::ActivateActiveArenaObjects() {
    // Pieces are stored as plain components; those without the interface are skipped.
    for (Component* c : Live(activeArenaObjects))
        if (auto* piece = dynamic_cast<IActiveArenaObject*>(c)) piece->Activate();
}

void LoadedLevelManager::DeactivateActiveArenaObjects() {
    for (Component* c : Live(activeArenaObjects))
        if (auto* piece = dynamic_cast<IActiveArenaObject*>(c)) piece->Deactivate();
}

const LevelProgressData* LoadedLevelManager::LoadedLevelProgress() const {
    GameManager* game = GameManager::NullProofI();
    if (!game) return nullptr;
    const auto& progress = game->GetLevelProgressData(-1);
    // The order matters: arenaIndex must be proved valid before it picks the row whose size limits
    // levelIndex.
    if (arenaIndex < 0 || arenaIndex >= static_cast<int>(progress.size()) || levelIndex < 0 ||
        levelIndex >= static_cast<int>(progress[arenaIndex].size()))
        return nullptr;
    return &progress[arenaIndex][levelIndex];
}

bool LoadedLevelManager::HasLoadedLevelBeenBeaten() const { return GetStarAchieved() > 0; }

// A level without a progress entry counts as 0 stars, and so as not beaten.
int LoadedLevelManager::GetStarAchieved() const {
    const LevelProgressData* progress = LoadedLevelProgress();
    return progress ? progress->starsAchieved : 0;
}

// Releases get through even while paused, otherwise a button held when the pause began would stay
// down afterwards. Presses are held back during a pause, except team one's in the tutorial. The
// member pointer picks which button is set on every live input of the team.
void LoadedLevelManager::PassButton(bool isTeamOne, bool pressed, void (PlayerInput::*set)(bool)) {
    GameManager* game = GameManager::NullProofI();
    bool paused = game && game->gameplayPaused;
    bool tutorial = isTeamOne && game && game->currentState == GameManager::GameStates::Tutorial;
    if (pressed && paused && !tutorial) return;
    for (PlayerInput* input : Live(isTeamOne ? teamOnePlayerInputs : teamTwoPlayerInputs)) (input->*set)(pressed);
}

void LoadedLevelManager::SetTeamOneOffenseDown(bool value) { PassButton(true, value, &PlayerInput::SetOffenseDown); }
void LoadedLevelManager::SetTeamOneDefenseDown(bool value) { PassButton(true, value, &PlayerInput::SetDefenseDown); }
void LoadedLevelManager::SetTeamTwoOffenseDown(bool value) { PassButton(false, value, &PlayerInput::SetOffenseDown); }
void LoadedLevelManager::SetTeamTwoDefenseDown(bool value) { PassButton(false, value, &PlayerInput::SetDefenseDown); }
