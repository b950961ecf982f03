/*
 * Turns a level record into objects under two scene roots and records the important ones in the
 * LoadedLevelManager. BuildLevel gets hold of the arena layout, from the one kept in State, from
 * the arena record or from an asynchronous load, and BuildOrRecover then runs Build on it. Build
 * removes the old level before it places anything, because old and new pieces share the same roots
 * and registry. When Build returns false or throws a std::exception, Recover takes over and,
 * outside the editor, tries the main menu level once. State belongs to the current World and
 * connects one build with the next.
 */
#include "game/levels/LevelBuilder.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/locale/Format.h"
#include "engine/locale/Locale.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Utils.h"
#include "game/levels/LevelTags.h"
#include "game/seams/ArenaPieces.h"
#include "game/levels/CameraManager.h"
#include "game/seams/ChainPoint.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UiManager.h"

using namespace engine;
using FSMTransitionTo = GameManager::FSMTransitionTo;

namespace {
constexpr const char* kLog = "LevelBuilder";
constexpr const char* kDestroyedChainPoint = "Destroy";  // the next build's chain step skips these

// Without a Locale system the term itself is shown, so a missing translation service gives a
// visible key rather than an empty title.
std::string Translate(const std::string& term) {
    if (Locale* locale = World::Current().GetSystem<Locale>()) return locale->Translate(term);
    return term;
}

/// The piece's collider, or nullptr (logged) when its template carries none.
template <class C>
C* RequireCollider(Object* piece, const char* what) {
    C* collider = piece ? piece->GetComponentInChildren<C>() : nullptr;
    if (!collider) LogError(kLog, "the ", what, " template carries no ", std::is_same_v<C, BoxCollider> ? "box " : "", "collider");
    return collider;
}

// Called after the text and colour have been set. A template without a TweenGroup on its top
// object is left as it is.
void PlayTitleGroups(Object* title) {
    if (auto* group = title->GetComponent<TweenGroup>()) {
        group->SetAllCurrentValues();
        group->SetAllNonFloatFloats();
    }
}

// The text goes under the arena root, so DestroyCurrentLevel removes it together with the other
// pieces and nobody has to keep the returned pointer for that.
Object* CreateArenaText(const AssetRef<Template>& prefab, const char* what) {
    const Template* tmpl = prefab.Get();
    Transform* root = LevelBuilder::ArenaRoot();
    if (!tmpl || !root) {
        LogError(kLog, "no ", what, " template or no \"Arena\" root: nothing shown");
        return nullptr;
    }
    return World::Current().Instantiate(*tmpl, &root->object());
}
}  // namespace

LevelBuilder::State& LevelBuilder::CurrentState() {
    World& world = World::Current();
    if (State* state = world.GetSystem<State>()) return *state;
    return world.AddSystem<State>();
}

// --- Roots ------------------------------------------------------------------------------------

Transform* LevelBuilder::RootNamed(Handle<Object>& cache, const char* name) {
    // The search by name runs only while the handle is empty. A failed search leaves it empty, so
    // the next call looks again and finds a root that was added later.
    if (!cache)
        if (Object* found = World::Current().Find(name)) cache = found;
    return cache ? &cache->transform() : nullptr;
}

Transform* LevelBuilder::ArenaRoot() { return RootNamed(CurrentState().arenaRoot, "Arena"); }
// Passing null empties the cached handle, which makes the next read search the scene by name
// again.
void LevelBuilder::ArenaRoot(Transform* root) { CurrentState().arenaRoot = root ? &root->object() : nullptr; }
Transform* LevelBuilder::ArenaCharactersRoot() { return RootNamed(CurrentState().arenaCharactersRoot, "Arena Characters"); }
void LevelBuilder::ArenaCharactersRoot(Transform* root) {
    CurrentState().arenaCharactersRoot = root ? &root->object() : nullptr;
}

// --- Build ------------------------------------------------------------------------------------

void LevelBuilder::BuildLevel(const ArenaData& arenaData, const LevelData& levelData, FSMTransitionTo transitionTo,
                              LevelBuildType levelBuildType, bool, bool) {
    State& state = CurrentState();
    // If a second build were accepted now, the waiting callback would later run its older request
    // and replace the newer level.
    if (state.buildWaiting) {
        LogError(kLog, "a build waits for its layout: the build of \"", levelData.name, "\" is refused");
        return;
    }
    // The request holds its own copies of both records, because the load callback may run after
    // the caller's references are gone.
    Request request{arenaData, levelData, transitionTo, levelBuildType};
    // The size is part of the key because each size has its own layout: arena "Ruins" at size
    // Small gives "Ruins_Small".
    std::string key = arenaData.name + "_" + std::string(EnumToString(levelData.arenaSize));
    // The same arena and size as last time reuses the layout in memory. Both tests are needed,
    // since the key alone does not prove that a layout is held.
    if (key == state.previousArenaLoadedName && state.arenaLevelData) {
        BuildOrRecover(request);
        return;
    }
    if (const ArenaLevelData* direct = arenaData.GetArenaLevelData(levelData.arenaSize)) {
        // The layout is copied because the original sits inside the caller's arena record, while
        // State keeps it beyond this call. The empty handle tells UseLayout that there is nothing
        // to release later.
        UseLayout(key, std::make_shared<const ArenaLevelData>(*direct), {});
        BuildOrRecover(request);
        return;
    }
    const AssetRef<ArenaLevelData>& reference = arenaData.GetArenaLevelDataReference(levelData.arenaSize);
    if (reference.empty()) {
        Recover(request, "arena \"" + arenaData.name + "\" has no " + std::string(EnumToString(levelData.arenaSize)) +
                             " layout");
        return;
    }
    // Set before the load starts, so the callback's reset comes after it even if the callback
    // should run at once.
    state.buildWaiting = true;
    std::string path = reference.path();
    Assets::LoadAsync<ArenaLevelData>(path, [request, key, path](std::shared_ptr<const ArenaLevelData> layout) {
        // Cleared before anything else: Recover below can call BuildLevel, which would refuse the
        // menu level while the flag is still set.
        CurrentState().buildWaiting = false;
        if (!layout) {
            Recover(request, "the layout " + path + " did not load");
            return;
        }
        UseLayout(key, std::move(layout), path);
        BuildOrRecover(request);
    });
}

void LevelBuilder::UseLayout(const std::string& key, std::shared_ptr<const ArenaLevelData> layout, std::string handle) {
    State& state = CurrentState();
    // The Ruins layout backs the main menu, so it stays loaded for the whole run.
    if (!state.handle.empty() && state.previousArenaLoadedName.find("Ruins") == std::string::npos)
        Assets::Release<ArenaLevelData>(state.handle);
    // These three change together and only after the release above, which has to judge the old key
    // and the old path. A previous key of "Ruins_Small" contains "Ruins", so that layout is not
    // released.
    state.previousArenaLoadedName = key;
    state.arenaLevelData = std::move(layout);
    state.handle = std::move(handle);
}

void LevelBuilder::BuildOrRecover(const Request& request) {
    // Stays false when Build throws, so an exception and a failed step end in the same recovery.
    // The exception's text is logged first because Recover gets only a general reason.
    bool built = false;
    try {
        built = Build(request);
    } catch (const std::exception& e) {
        LogError(kLog, "building \"", request.levelData.name, "\" failed: ", e.what());
    }
    if (!built) Recover(request, "a build step failed");
}

void LevelBuilder::Recover(const Request& request, const std::string& why) {
    LogError(kLog, "level \"", request.levelData.name, "\" not built (", why, "): back to the title screen");
    // In the editor a failure ends with the log line: no menu level is built and the hub is not
    // told that a build finished.
    if (request.levelBuildType == LevelBuildType::editor) return;
    GameManager* game = GameManager::NullProofI();
    if (!game) return;
    // The main-menu level itself failing must not retry forever: then the cover only lifts.
    bool wasMenu = request.transitionTo == FSMTransitionTo::TitleScreen &&
                   request.levelData.name == game->MainMenuLevel().name;
    // The build started here carries TitleScreen and the menu level's name. If it fails too,
    // wasMenu is true in the nested Recover and the chain ends after this one extra attempt.
    if (!wasMenu) {
        // Index 1 is read below, so world 0 needs at least two arenas. With fewer, or without a
        // LevelsManager, control falls through to the call at the end.
        if (LevelsManager* levels = LevelsManager::i.Get(); levels && levels->WorldData(0).arenas.size() > 1) {
            BuildLevel(levels->WorldData(0).arenas[1], game->MainMenuLevel(), FSMTransitionTo::TitleScreen,
                       request.levelBuildType, false, false);
            return;
        }
    }
    // The hub still gets its finished call although no level stands, because the existing plan is
    // to lift the cover in this case.
    game->BuildingLevelFinishedActions(request.levelBuildType, FSMTransitionTo::TitleScreen);
}

bool LevelBuilder::Build(const Request& request) {
    // Checked before anything is destroyed, so a scene that lacks one of these objects keeps its
    // current level. The helpers below use the registry without testing it again and depend on
    // this check.
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry || !ArenaRoot() || !ArenaCharactersRoot()) {
        LogError(kLog, "the scene needs \"LevelsManager\", \"Arena\" and \"Arena Characters\"");
        return false;
    }
    const LevelData& level = request.levelData;
    registry->arenaData = request.arenaData;
    registry->levelData = level;
    registry->levelType = LevelTags::Contains(level.name, "[bonus]") ? LoadedLevelManager::LevelType::bonus
                                                                      : LoadedLevelManager::LevelType::normal;
    DestroyCurrentLevel();
    std::shared_ptr<const ArenaLevelData> layout = CurrentState().arenaLevelData;  // held: a step may rebuild
    // The old level is already gone at this point. Returning false leaves a partly built arena,
    // which the menu level from Recover then replaces.
    if (!BuildLayoutPieces(*layout)) return false;
    CreateTitle(level.name);
    // Tip 0 means that the level has none. The hub is tested before its settings are read, and a
    // tip that cannot be created does not stop the build.
    if (level.tip != 0 && GameManager::NullProofI() && GameManager::i->boolSettings["tips"]) CreateTipsText(level.tip);
    SpawnFighters(level, request.transitionTo);
    registry->SetControllersHaveEnemies();
    for (const PrefabData& piece : level.arenaObjects) InstantiateArenaObjectPrefab(piece);
    registry->SetControllersHaveImpasses();
    // Collected after the fighters and arena objects are in place, so that their chain points are
    // in the list too. Points of the old level may still be found here; GenerateChains skips them
    // by their name.
    std::vector<ChainPoint*> points = World::Current().FindObjectsOfType<ChainPoint>();
    GenerateChains(points, true);
    GenerateChains(points, false);
    // The editor gets no finished call, neither here nor after a failure.
    if (request.levelBuildType != LevelBuildType::editor)
        if (GameManager* game = GameManager::NullProofI())
            game->BuildingLevelFinishedActions(request.levelBuildType, request.transitionTo);
    return true;
}

bool LevelBuilder::BuildLayoutPieces(const ArenaLevelData& layout) {
    LoadedLevelManager& registry = *LoadedLevelManager::I();
    InstantiateArenaObjectPrefab(layout.backgroundPrefab);
    // The floor may have any kind of collider. The walls must have a BoxCollider, because
    // FitCamera reads its width.
    auto* floor = RequireCollider<Collider>(InstantiateArenaObjectPrefab(layout.floorPrefab), "floor");
    auto* left = RequireCollider<BoxCollider>(InstantiateArenaObjectPrefab(layout.leftWallPrefab), "left wall");
    auto* right = RequireCollider<BoxCollider>(InstantiateArenaObjectPrefab(layout.rightWallPrefab), "right wall");
    // Tested after all three pieces have been created, so that one run logs each missing collider.
    // The registry is written only when all three were found.
    if (!floor || !left || !right) return false;
    registry.floor = floor;
    registry.leftWall = left;
    registry.rightWall = right;
    // Has to follow the wall assignments above, because it takes both walls from the registry.
    FitCamera();
    if (!layout.ceilingPrefab.prefab.empty()) InstantiateArenaObjectPrefab(layout.ceilingPrefab);
    for (const PrefabData& decoration : layout.decorationPrefabs) InstantiateArenaObjectPrefab(decoration);
    return true;
}

void LevelBuilder::FitCamera() {
    LoadedLevelManager& registry = *LoadedLevelManager::I();
    // The casts hold because BuildLayoutPieces stores nothing but BoxColliders in these two
    // handles. Neither pointer is tested, so both walls must be set before the call.
    auto* left = static_cast<BoxCollider*>(registry.leftWall.Get());
    auto* right = static_cast<BoxCollider*>(registry.rightWall.Get());
    // Measures from the outer face of each wall plus the buffer. With walls 1 wide at x = 10 and x
    // = -10, the edges are 10 + 0.5 + 0.25 = 10.75 and -10.75, and the camera is given a width of
    // 21.5.
    float rightEdge = right->transform().position().x + (right->size().x / 2 + wallEdgeCameraBuffer);
    float leftEdge = left->transform().position().x - (left->size().x / 2 + wallEdgeCameraBuffer);
    if (CameraManager* camera = CameraManager::i.Get()) camera->SetContentFitter(rightEdge - leftEdge);
}

void LevelBuilder::CreateTitle(const std::string& levelName) {
    // GetSubText expects the name in lower case, while GetLevelMode is given the name as authored.
    std::string lower = LevelTags::Lower(levelName);
    std::string subText = GetSubText(lower);
    LevelTags::LevelMode mode = LevelTags::GetLevelMode(levelName);
    UiManager* ui = UiManager::i.Get();
    // A normal level shows no title, and without a UiManager there are no colours or templates to
    // take one from.
    if (mode == LevelTags::LevelMode::normal || !ui) return;
    using M = LevelTags::LevelMode;
    // Slow motion and ice share one colour, and a mode that none of the tests name falls through
    // to the boss colour.
    Color color = mode == M::bonus                      ? ui->backgroundTextBonusColor
                  : mode == M::slowmo || mode == M::icey ? ui->backgroundTextSlowmoColor
                  : mode == M::teamfight                 ? ui->backgroundTextTeamFightColor
                  : mode == M::midboss                   ? ui->backgroundTextMidBossColor
                                                         : ui->backgroundTextBossColor;
    float shift = mode == M::icey ? 10.f : 0.f;
    CreateBackgroundText2(LevelTags::GetLevelModeName(mode), color, subText, shift);
}

std::string LevelBuilder::GetSubText(std::string_view lowerName) { return LevelTags::GetSubText(lowerName); }

Object* LevelBuilder::CreateBackgroundText2(const std::string& name, Color color, const std::string& subtext,
                                            float yShift) {
    UiManager* ui = UiManager::i.Get();
    Object* title = ui ? CreateArenaText(ui->backgroundText2Prefab, "title") : nullptr;
    if (!title) return nullptr;
    Object* child = title->FindChild("Text");
    auto* text = child ? child->GetComponent<Text>() : nullptr;
    // The title object already exists by now, so it is returned even without its text. The caller
    // gets null only when nothing was created.
    if (!text) {
        LogError(kLog, "the title template has no rich text at \"Text\"");
        return title;
    }
    if (yShift != 0)
        if (auto* rect = child->GetComponent<RectTransform>()) rect->SetAnchoredPositionY(rect->anchoredPosition.y + yShift);
    std::string word = Translate("menus/" + name);
    // With a subtext the title has two lines: the translated subtext in white at a quarter of the
    // size, then the mode word. The subtext is put in lower case to form its translation key,
    // while the name is used as given.
    text->SetText(subtext.empty() ? word
                                  : "<cspace=+0.08em><size=25%><color=white>" +
                                        Translate("menus/" + LevelTags::Lower(subtext)) + "</color></size></cspace>\n" +
                                        word);
    // Takes the three colour channels from the caller and keeps the alpha set in the template.
    text->color = {color.r, color.g, color.b, text->color.a};
    PlayTitleGroups(title);
    return title;
}

Object* LevelBuilder::CreateTipsText(int tipNumber) {
    UiManager* ui = UiManager::i.Get();
    Object* tip = ui ? CreateArenaText(ui->tipsTextPrefab, "tip") : nullptr;
    if (!tip) return nullptr;
    Object* child = tip->FindChild("Backing/Text");
    // Tip 3 looks up the term "tips/3". When the text object is missing this is logged, and the
    // tip is still played and returned with whatever its template shows.
    if (auto* text = child ? child->GetComponent<Text>() : nullptr)
        text->SetText(Translate(Format("tips/{0}", {tipNumber})));
    else LogError(kLog, "the tip template has no text at \"Backing/Text\"");
    PlayTitleGroups(tip);
    return tip;
}

// --- Teardown ---------------------------------------------------------------------------------

void LevelBuilder::DestroyCurrentLevel() {
    Transform* arena = ArenaRoot();
    Transform* characters = ArenaCharactersRoot();
    // Renaming comes first because destroyed objects remain until the frame ends. Without the
    // mark, the chain step of the next build could join new points to old ones.
    for (Transform* root : {arena, characters})
        if (root)
            for (ChainPoint* point : root->object().GetComponentsInChildren<ChainPoint>(true))
                point->object().name = kDestroyedChainPoint;
    LoadedLevelManager* registry = LoadedLevelManager::I();
    // This method can be called without a build, so the registry and both roots may be missing
    // here. Fighters are switched off while the lists still name them.
    if (registry) {
        DeactivateControllersList(registry->teamOneControllers);
        DeactivateControllersList(registry->teamTwoControllers);
    }
    // Must run before the children are destroyed, since it finds the ice by walking through the
    // children of the arena root.
    MarkIceAsBeingDestoryed();
    for (Transform* root : {arena, characters})
        if (root) Quor::Utils::DestroyAllChildrenOfTransform(*root);
    if (!registry) return;
    // Emptied after the fighters have been switched off through these lists. Entries left here
    // would mix the old level's fighters with those of the next one.
    registry->teamOneControllers.clear();
    registry->teamTwoControllers.clear();
    registry->teamOnePlayerInputs.clear();
    registry->teamTwoPlayerInputs.clear();
    registry->teamOneKnockables.clear();
    registry->teamTwoKnockables.clear();
    registry->ResetClosestControllers();
    registry->activeArenaObjects.clear();
    registry->impasses.clear();
    registry->ResetImpasses();
    registry->ResetSpikeWalls();
    registry->ResetIce();
    // The old pieces stand until the frame ends: a piece placed against a wall must not read them.
    registry->floor.Reset();
    registry->leftWall.Reset();
    registry->rightWall.Reset();
    // Unloading unused assets needs no call: the asset cache frees by reference count.
}

void LevelBuilder::DeactivateControllersList(const std::vector<Handle<ControllerBase>>& list) {
    for (const auto& controller : list)
        if (ControllerBase* c = controller.Get()) c->object().SetActive(false);
}

void LevelBuilder::MarkIceAsBeingDestoryed() {
    Transform* arena = ArenaRoot();
    if (!arena) return;
    // Looks at the names of direct children only, and the space is part of the match: "Ice Block"
    // counts, "Iceberg" does not. The Ice component itself may sit deeper inside the child.
    for (Transform* child : arena->children())
        if (child->object().name.find("Ice ") != std::string::npos)
            if (auto* ice = child->object().GetComponentInChildren<Ice>(true)) ice->beingDestroyed = true;
}

// --- Chains -----------------------------------------------------------------------------------

void LevelBuilder::GenerateChains(const std::vector<ChainPoint*>& chainPoints, bool usePrimarySettings) {
    auto destroyed = [](const ChainPoint* p) { return p->object().name == kDestroyedChainPoint; };
    // A point can take part until it has a chain, or for as long as it allows double attachment.
    // This is what stops the second pass from joining the pairs of the first pass again.
    auto free = [](const ChainPoint* p) { return !p->chainGenerated || p->allowDoubleAttachment; };
    for (ChainPoint* p : chainPoints) {
        // The primary flag is asked of the choosing point only. A primary point may therefore be
        // joined to a partner that is not primary.
        if (destroyed(p) || !free(p) || (usePrimarySettings && !p->isPrimarySettings)) continue;
        // Joins p to each matching free point, not just the first one. Partners are tested one by
        // one, but p is tested only before the search, so it can receive several chains in one go.
        auto joinAll = [&](ChainPoint::ChainPairID wanted) {
            bool joined = false;
            for (ChainPoint* q : chainPoints)
                if (q != p && !destroyed(q) && free(q) && q->chainPairId == wanted) {
                    p->GenerateChain(*q);
                    joined = true;
                }
            return joined;
        };
        // Three searches from the closest match to the loosest: the same pair id, then the id of
        // the swapped side, then the subsequent id if the point asks for it. The first search that
        // joins something ends the work for this point.
        if (joinAll(p->chainPairId)) continue;
        if (joinAll(ChainPoint::SwapChainPairIDSide(p->chainPairId))) continue;
        if (p->useSubsequentChainPairId) joinAll(ChainPoint::GetSubsequentChainPairID(p->chainPairId));
    }
}
