// The level builder's placing of fighters and arena pieces: which fighter fills each slot,
// where it stands, how a fighter built for the other side is mirrored, how it is registered,
// coloured and initialised; where each arena piece goes and how it is registered.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sorting.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "game/control/PlayerInput.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Utils.h"
#include "game/fighter/AttachmentInterfaces.h"
#include "game/fighter/HumanidController.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelTags.h"
#include "game/seams/ArenaPieces.h"
#include "game/seams/ChainPoint.h"
#include "game/seams/CustomizationManager.h"
#include "game/seams/FighterGeneration.h"
#include "game/levels/LevelsManager.h"

using namespace engine;
using FSMTransitionTo = GameManager::FSMTransitionTo;
using FacingSide = HumanidTypes::FacingSide;

namespace {
constexpr const char* kLog = "LevelBuilder";
constexpr float kShortChainSegment = 0.3f;  // metres, for slots that ask for a short chain
constexpr int kBonusCharacterModes = 3;      // mode 3's bonus level borrows one of modes 0 to 2

FacingSide Opposite(FacingSide side) { return side == FacingSide::Left ? FacingSide::Right : FacingSide::Left; }

// The arena-facing side (max x) of the left wall's collider. All placement works from this one
// wall, and right-hand places come from negating x, so the arena is taken to be symmetric about x
// = 0. Without a registry or a wall the error is logged and 0 stands in.
float LeftWallInnerEdge() {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    Collider* wall = registry ? registry->leftWall.Get() : nullptr;
    if (!wall) {
        LogError(kLog, "no left wall to place against: 0 used");
        return 0;
    }
    return wall->bounds().max().x;
}

// The gap SlotX keeps from the wall and, for Percent slots, from the midpoint too; 0 without a
// LevelsManager.
float CharacterSpawnBuffer() { return LevelsManager::i ? LevelsManager::i->characterSpawnBuffer : 0; }

/// x from the slot's placement rule, before any mirroring.
float SlotX(const CharacterPrefabData& slot, float templateX) {
    // The limits below assume the left half, where l is negative; the caller negates the result
    // for a fighter on the right.
    float l = LeftWallInnerEdge(), b = CharacterSpawnBuffer();
    switch (slot.positionTypeX) {
        case CharacterPrefabData::CharacterPositionTypeX::Exact: return slot.overridePositionX ? slot.positionX : templateX;
        // l + b is the leftmost place allowed: with the wall edge at -8 and a buffer of 1, an
        // offset of -10 becomes -7, while -3 stays.
        case CharacterPrefabData::CharacterPositionTypeX::MidpointOffset: return std::max(slot.midpointOffsetAmount, l + b);
        case CharacterPrefabData::CharacterPositionTypeX::Percent:
            // The percentage runs from the midpoint (0) to the wall (1). With l = -8 and b = 1,
            // 0.5 gives -4, 0 is held at -1 and 1 is held at -7. The max is applied last, so the
            // wall limit wins if the two clash.
            return std::max(std::min(l * slot.percentAmount, -b), l + b);
    }
    return templateX;
}

/// The desktop keys of the fighter's team. Every human-drivable fighter gets them, not only a
/// turned one: a template's own keys would leave one of the two keyboard players without any.
void GiveTeamKeys(Object& fighter, int team) {
    // Without a PlayerInput or a GameManager nothing changes. Any team other than 1 counts as team
    // two, as it does in Register.
    auto* input = fighter.GetComponent<PlayerInput>();
    const GameManager* game = GameManager::NullProofI();
    if (!input || !game) return;
    input->offenseKey = team != 1 ? game->teamTwoOffenseKey : game->teamOneOffenseKey;
    input->defenseKey = team != 1 ? game->teamTwoDefenseKey : game->teamOneDefenseKey;
}
}  // namespace

// Makes a fighter built to face one way fit the other side. Facing, tag, attachments and head
// change for every controller; keys, physics layers, chain pairs and joint limits only for a
// HumanidController. The facing is flipped, not set, so a second call would turn it back:
// InstantiateCharacterPrefab calls this once, and only when the template's facing does not suit
// the team.
void LevelBuilder::TurnFighterToOtherSide(Object& fighter, ControllerBase& controller, int team) {
    controller.startFacing = Opposite(controller.startFacing);
    fighter.tag = team == 1 ? "Player1" : "Player2";
    // The attachments are handed the new facing, so startFacing has to be flipped before this
    // loop.
    for (IBoneAttachment* attachment : fighter.GetComponentsInChildren<IBoneAttachment>(true))
        attachment->SetupFacing(controller.startFacing);
    // flipX is set from the team, not toggled, so the template's own value does not matter.
    if (Object* head = fighter.FindChild("Head/Sprite"))
        if (auto* sprite = head->GetComponent<SpriteRenderer>()) sprite->flipX = team != 1;
    if (!dynamic_cast<HumanidController*>(&controller)) return;
    GiveTeamKeys(fighter, team);
    // Team 2 looks up "Physics 2". Only direct children already on a layer with "Physics" in its
    // name move along; limbs on other layers keep theirs.
    std::string layerName = "Physics " + std::to_string(team);
    if (int layer = Layers::NameToLayer(layerName); layer >= 0) {
        fighter.layer = layer;
        for (Transform* child : fighter.transform().children())
            if (Layers::LayerToName(child->object().layer).find("Physics") != std::string::npos) child->object().layer = layer;
    } else {
        LogError(kLog, "no physics layer \"", layerName, "\" in the project: ", fighter.name, " keeps its layers");
    }
    // This runs before OverrideChainPoints, whose slot id then replaces the swapped one.
    for (ChainPoint* point : fighter.GetComponentsInChildren<ChainPoint>(true))
        point->chainPairId = ChainPoint::SwapChainPairIDSide(point->chainPairId);
    MirrorJointLimits(fighter);
}

// Mirroring negates each angle, which also swaps the two ends: limits of -10 to 40 become -40 to
// 10. Negating without swapping would put the low limit above the high one. Only Limited joints on
// direct children are touched, and a second call restores the authored limits.
void LevelBuilder::MirrorJointLimits(Object& fighter) {
    for (Transform* child : fighter.transform().children())
        if (auto* joint = child->object().GetComponent<ConfigurableJoint>();
            joint && joint->angularXMotion() == JointMotion::Limited)
            joint->SetAngularXLimits(-joint->highAngularXLimit(), -joint->lowAngularXLimit());
}

namespace {
// Enters a fighter in its team's lists and gives it its drawing order. A LoadedLevelManager must
// exist. Every controller is listed, but inputs and knockables only where the fighter has the
// matching component.
void Register(ControllerBase& controller, Object& fighter, int team) {
    LoadedLevelManager& registry = *LoadedLevelManager::I();
    auto* humanid = dynamic_cast<HumanidController*>(&controller);
    auto* input = fighter.GetComponent<PlayerInput>();
    bool two = team != 1;
    (two ? registry.teamTwoControllers : registry.teamOneControllers).push_back(&controller);
    // Templates without a player input (targets, dummies) add none: the button setters walk these lists.
    bool inputsWanted = !two || (GameManager::i && GameManager::i->currentGameMode == GameManager::GameMode::TwoPlayer);
    // Outside TwoPlayer mode a team-two fighter keeps its PlayerInput and its keys but is left out
    // of the input list.
    if (input && inputsWanted) (two ? registry.teamTwoPlayerInputs : registry.teamOnePlayerInputs).push_back(input);
    if (humanid) (two ? registry.teamTwoKnockables : registry.teamOneKnockables).push_back(humanid);
    // The fighter is already in its list here, hence the - 1. Two fighters on team one get start
    // and start + 1; team two's first then gets start + 2 - 1 + 1 = start + 2. The orders stay
    // distinct because SpawnFighters places team one before team two.
    int order = LevelBuilder::startCharacterSortingOrder + static_cast<int>(registry.teamOneControllers.size()) - 1 +
                (two ? static_cast<int>(registry.teamTwoControllers.size()) : 0);
    // A template without a sorting group gets one: its limbs must sort as one body among fighters.
    auto* group = fighter.GetComponent<SortingGroup>();
    if (!group) group = fighter.AddComponent<SortingGroup>();
    group->sortingOrder = order;
}

// Repaints by matching colours: only parts that still show the fighter's old fill or old outline
// change, so a part with a colour of its own keeps it. Call it after the rig is generated, since
// it starts from the colours found then.
void OverrideColor(const CharacterPrefabData& slot, Object& fighter, HumanidController& humanid) {
    auto OutlineOf = [&](Color c) { return FighterGeneration::OutlineColor(fighter, c); };
    // The old pair is taken before humanid.color is overwritten; the loops below compare against
    // it.
    Color c0 = humanid.color, o0 = OutlineOf(c0);
    // The slot's colour stands unless one of the three shift types below replaces it.
    Color c1 = slot.color;
    using T = CharacterPrefabData::ColorOverrideType;
    // Value and hue shifts go through ColorShift, which clamps value into range.
    if (slot.colorOverrideType == T::darker) c1 = Quor::Utils::ColorShift(c0, 0, 0, -slot.shiftAmount);
    else if (slot.colorOverrideType == T::lighter) c1 = Quor::Utils::ColorShift(c0, 0, 0, slot.shiftAmount);
    else if (slot.colorOverrideType == T::hueShift) c1 = Quor::Utils::ColorShift(c0, slot.shiftAmount, 0, 0);
    Color o1 = OutlineOf(c1);
    humanid.color = c1;
    // Parts are expected exactly two levels down: fighter, limb, part. Renderers on a limb itself
    // or deeper are not reached.
    for (Transform* limb : fighter.transform().children())
        for (Transform* part : limb->children()) {
            Object& o = part->object();
            if (auto* sprite = o.GetComponent<SpriteRenderer>()) {
                if (o.name == "Sprite" && sprite->color == c0) sprite->color = c1;
                if (o.name == "Outline" && sprite->color == o0) sprite->color = o1;
            }
            if (auto* line = o.GetComponent<LineRenderer>()) {
                // Any name but "Line Connector" picks the outline pair here; the name test below
                // then lets only the two connector names through. The start colour alone is
                // compared, but both ends are painted.
                Color from = o.name == "Line Connector" ? c0 : o0, to = o.name == "Line Connector" ? c1 : o1;
                if ((o.name == "Line Connector" || o.name == "Line Connector Outline") && line->startColor == from)
                    line->startColor = line->endColor = to;
            }
        }
}

// Gives all chain points of the fighter the same slot settings. The pair id is replaced, the slack
// is added to the present amount, and the flags are OR-ed, so a slot can switch a flag on but
// never off.
void OverrideChainPoints(const CharacterPrefabData& slot, Object& fighter) {
    for (ChainPoint* point : fighter.GetComponentsInChildren<ChainPoint>(true)) {
        point->chainPairId = slot.chainPairID;
        point->slackAmount += slot.adjustSlackAmount;
        if (slot.setAsShort) point->segmentLength = kShortChainSegment;
        point->isPrimarySettings |= slot.setPrimary;
        point->useSubsequentChainPairId |= slot.useSubsequentChainPairId;
        point->allowDoubleAttachment |= slot.allowDoubleAttachment;
    }
}

/// The first controller of team one (`teamOne`) or two, or nullptr.
ControllerBase* FirstOfTeam(bool teamOne) {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) return nullptr;
    const auto& team = teamOne ? registry->teamOneControllers : registry->teamTwoControllers;
    return team.empty() ? nullptr : team.front().Get();
}
}  // namespace

// --- Which fighters ---------------------------------------------------------------------------

void LevelBuilder::SpawnFighters(const LevelData& level, FSMTransitionTo transitionTo) {
    // Team one comes from one of three sources: the mode's bonus character, the player being
    // customised, or the level's own slots. Team two's slots follow in every case. A
    // LoadedLevelManager must exist before the call.
    GameManager* game = GameManager::NullProofI();
    LevelsManager* levels = LevelsManager::i.Get();
    bool onePlayer = game && game->currentGameMode == GameManager::GameMode::OnePlayer;
    bool bonus = LoadedLevelManager::I()->levelType == LoadedLevelManager::LevelType::bonus;
    std::string lower = LevelTags::Lower(level.name);
    if (onePlayer && bonus && levels) {
        // Mode 3 draws another mode's index at each spawn. If the list has no entry for the index,
        // team one stays empty and only team two is spawned.
        int m = levels->currentModeIndex == 3 ? Random::Range(0, kBonusCharacterModes) : levels->currentModeIndex;
        if (m >= 0 && m < static_cast<int>(levels->modeBonusLevelCharacters.size()))
            InstantiateCharacterPrefab(level, levels->modeBonusLevelCharacters[m], 0, transitionTo, 1, false, false, false);
        else LogError(kLog, "no bonus-level character for mode ", m);
    } else if (lower.find("customization") != std::string::npos) {
        // Player 2 is previewed from team one's slots: the fighter joins team 2 and wears player
        // two's equipment, and flipSpawnX keeps it on the side the slot names although it is
        // turned round.
        int player = CustomizationManager::I() ? CustomizationManager::I()->currentPlayerCustomizing : 1;
        for (size_t i = 0; i < level.teamOnePrefabs.size(); ++i)
            InstantiateCharacterPrefab(level, level.teamOnePrefabs[i], static_cast<int>(i), transitionTo, player, false,
                                       player == 2, player == 2);
    } else {
        for (size_t i = 0; i < level.teamOnePrefabs.size(); ++i)
            InstantiateCharacterPrefab(level, level.teamOnePrefabs[i], static_cast<int>(i), transitionTo, 1, false, false,
                                       false);
    }
    bool wearPlayerTwo = (game && game->currentGameMode == GameManager::GameMode::TwoPlayer) ||
                         lower.find("main menu") != std::string::npos;
    for (size_t i = 0; i < level.teamTwoPrefabs.size(); ++i)
        InstantiateCharacterPrefab(level, level.teamTwoPrefabs[i], static_cast<int>(i), transitionTo, 2, false,
                                   wearPlayerTwo, false);
}

// Upgrades count only while a one-player round is being set up. Bonus levels are refused first,
// and the live customisation preview passes None, so it goes without them.
bool LevelBuilder::ShouldUseLevelUpgrades(FSMTransitionTo transitionTo) {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (registry && registry->levelType == LoadedLevelManager::LevelType::bonus) return false;
    GameManager* game = GameManager::NullProofI();
    return game && game->currentGameMode == GameManager::GameMode::OnePlayer && transitionTo == FSMTransitionTo::RoundSetup;
}

// --- One fighter ------------------------------------------------------------------------------

Object* LevelBuilder::InstantiateCharacterPrefab(const LevelData& levelData, const CharacterPrefabData& slot,
                                                 int teamMemberIndex, FSMTransitionTo transitionTo, int team,
                                                 bool useSelectedInsteadOfEquipped, bool usePlayer2Equipped,
                                                 bool flipSpawnX) {
    // The order of steps matters: build the template, read its facing, generate the rig, then
    // place, turn, register, colour and initialise. The result is null, with an error logged, when
    // the template or the character root is missing or the build fails.
    const Template* tmpl = slot.Template().Get();
    Transform* characters = ArenaCharactersRoot();
    if (!tmpl || !characters) {
        LogError(kLog, "a fighter slot of \"", levelData.name, "\" names no template: not spawned");
        return nullptr;
    }
    World& world = World::Current();
    Object* fighter = world.Instantiate(*tmpl, &characters->object());
    if (!fighter) {
        LogError(kLog, "the fighter template ", tmpl->file, " of \"", levelData.name, "\" did not build: not spawned");
        return nullptr;
    }
    Vec3 authored = fighter->transform().localPosition();
    float x = authored.x, y = authored.y;
    // These raises add to the template's height, but a slot with overridePositionY replaces the
    // sum, so they never come on top of positionY.
    if (slot.characterData) {
        if (slot.characterData->fightStyle == CharacterData::FightStyle::midBoss) y += spawnRaiseMidBoss;
        if (slot.characterData->fightStyle == CharacterData::FightStyle::bossBrawl) y += spawnRaiseBossBrawl;
    }
    x = SlotX(slot, x);
    if (slot.overridePositionY) y = slot.positionY;
    auto* controller = fighter->GetComponent<ControllerBase>();
    // The template's authored facing decides, before the rig build copies the generator's.
    bool swaps = controller && (team == 1 ? controller->startFacing == FacingSide::Left
                                          : controller->startFacing == FacingSide::Right);
    // x is given for the side the template faces, so a turned fighter moves from -4 to 4.
    // flipSpawnX reverses the choice: a turned fighter then stays at -4 and an unturned one moves.
    if (swaps != flipSpawnX) x = -x;
    if (slot.characterData) {
        FighterGeneration::ApplyAndGenerate(*fighter, *slot.characterData, levelData, slot, teamMemberIndex, team,
                                            ShouldUseLevelUpgrades(transitionTo), useSelectedInsteadOfEquipped,
                                            usePlayer2Equipped);
    }
    // z is forced to 0; the template's own depth is dropped.
    fighter->transform().SetPosition({x, y, 0});
    // An object without a controller is only placed: it is not turned, registered or initialised.
    // swaps is false for it, so flipSpawnX alone can mirror its x.
    if (!controller) return fighter;
    // Turning hands out the team keys itself; the other branch does so for human fighters that
    // need no turn.
    if (swaps) TurnFighterToOtherSide(*fighter, *controller, team);
    else if (dynamic_cast<HumanidController*>(controller)) GiveTeamKeys(*fighter, team);
    // Spawn point, team, index, registration and colour are all set before InitController runs, so
    // it can rely on them.
    controller->spawnPosition = {x, y};
    controller->team = team;
    controller->teamMemberIndex = teamMemberIndex;
    Register(*controller, *fighter, team);
    auto* humanid = dynamic_cast<HumanidController*>(controller);
    if (slot.doOverrideColor && humanid) OverrideColor(slot, *fighter, *humanid);
    controller->InitController();
    if (slot.characterData)
        if (Animator* animator = controller->Animator()) {
            // Switched off and on again, so the animator's object ends up active even if it was
            // inactive before.
            animator->object().SetActive(false);
            animator->object().SetActive(true);
        }
    // The tree and chain settings come after InitController and so act on what it left. An empty
    // tree name keeps the controller's tree even with the override flag set.
    if (slot.overrideBehaviourTree && !slot.behaviourTree.empty())
        controller->behaviourTree = AssetRef<BehaviourTree>(slot.behaviourTree);
    if (slot.overrideChainPoint) OverrideChainPoints(slot, *fighter);
    return fighter;
}

// --- One arena piece --------------------------------------------------------------------------

Object* LevelBuilder::InstantiateArenaObjectPrefab(const PrefabData& prefabData) {
    // Position and angles are worked out in locals and written once, before SetupFacing and
    // Initialize, so the piece is set up where it will stand. Ice must already be under the arena
    // root for spikes and spring boards to be lifted onto it, and fighters must already be
    // registered for the boss raise.
    const Template* tmpl = prefabData.prefab.Get();
    Transform* arena = ArenaRoot();
    if (!tmpl || !arena) {
        LogError(kLog, "an arena piece names no template: not placed");
        return nullptr;
    }
    Object* piece = World::Current().Instantiate(*tmpl, &arena->object());
    Vec3 at = piece->transform().localPosition();
    Vec3 angles = piece->transform().localEulerAngles();
    if (prefabData.overridePositionY) at.y = prefabData.positionY;
    // The offset counts from the left wall: an edge of -8 and an offset of 2 give -6.
    if (prefabData.positionTypeX == PrefabData::PositionTypeX::WallOffset)
        at.x = LeftWallInnerEdge() + prefabData.wallOffsetAmount;
    else if (prefabData.positionTypeX == PrefabData::PositionTypeX::Exact && prefabData.overridePositionX)
        at.x = prefabData.positionX;
    // Mirrors about x = 0: -6 becomes 6 and a tilt of 30 becomes -30, while the x and y angles are
    // zeroed. It has to precede the ice step, because the height of a slope depends on the final
    // x.
    if (prefabData.changeSides) {
        at.x = -at.x;
        angles = {0, 0, -angles.z};
    }
    const std::string& name = piece->name;
    bool isSpikes = name.find("Spikes") != std::string::npos;
    if (isSpikes || name.find("Spring Board") != std::string::npos)
        for (Transform* child : arena->children()) {
            // The component decides, not the name: "Ice Sparkle" is no ice.
            auto* ice = child->object().GetComponent<Ice>();
            // Ice that is being destroyed and the piece itself are passed over; each remaining ice
            // adds its own raise.
            if (!ice || ice->beingDestroyed || &child->object() == piece) continue;
            Vec2 raised = AdjustSpawnPositionOnIce(*ice, at.x, at.y);
            at = {raised.x, raised.y, at.z};
            // A spring board tilts with the slope, while spikes are raised but keep their angles.
            if (ice->slopped() && !isSpikes) angles = AdjustSpawnRotationOnSloppedIce(*ice, angles);
        }
    // Spikes are raised to suit the first fighter of their side: team one's normally, team two's
    // after changing sides. With no fighter registered there, nothing is added.
    if (isSpikes)
        if (ControllerBase* first = FirstOfTeam(!prefabData.changeSides))
            at.y += first->humanidType == ControllerBase::HumanidType::boss      ? spikesRaiseBoss
                    : first->humanidType == ControllerBase::HumanidType::midboss ? spikesRaiseMidBoss
                                                                                 : 0.f;
    piece->transform().SetLocalPosition(at);
    piece->transform().SetLocalEulerAngles(angles);

    // Pieces authored on the left half thus face the middle on either side.
    FacingSide facing = prefabData.changeSides ? FacingSide::Left : FacingSide::Right;
    if (auto* placed = piece->GetComponentInChildren<IArenaObject>()) {
        placed->SetupFacing(facing);
        placed->Initialize(facing);
    }
    LoadedLevelManager& registry = *LoadedLevelManager::I();
    if (auto* active = piece->GetComponentInChildren<IActiveArenaObject>())
        registry.activeArenaObjects.push_back(dynamic_cast<Component*>(active));
    if (auto* impass = piece->GetComponent<Impass>()) registry.impasses.push_back(impass);
    // Spikes that face right belong to the left wall, so their collider goes to leftSpikes. The
    // facing is read after the set-up calls above.
    if (auto* spikes = piece->GetComponentInChildren<Spikes>())
        if (Object* collider = piece->FindChild("Spikes Collider"))
            (spikes->facing == FacingSide::Right ? registry.leftSpikes : registry.rightSpikes) =
                collider->GetComponent<Collider>();
    // Sloped ice on the wrong arena size removes itself while it initialises: never register it.
    if (auto* ice = piece->GetComponentInChildren<Ice>(); ice && !ice->beingDestroyed && !piece->isPendingDestroy())
        registry.ice = ice;
    return piece;
}

// Flat ice lifts by iceHeight; a slope adds the share of slopeHeight due at x. Ice facing right is
// highest at the left wall. With walls at -8 and 8, x = -4, iceHeight 0.5 and slopeHeight 2, the
// share is 12 / 16 and y rises by 2; facing left it is 4 / 16 and y rises by 1.
Vec2 LevelBuilder::AdjustSpawnPositionOnIce(const Ice& ice, float x, float y) {
    LoadedLevelManager& registry = *LoadedLevelManager::I();
    float r = registry.GetWallEdge(LoadedLevelManager::Wall::right, 0);
    float l = registry.GetWallEdge(LoadedLevelManager::Wall::left, 0);
    float raise = ice.iceHeight;
    // Equal wall edges would divide by zero, so they get the flat raise only.
    if (ice.slopped() && r != l)
        raise += ice.slopeHeight * (ice.facing == FacingSide::Right ? (r - x) / (r - l) : (x - l) / (r - l));
    return {x, y + raise};
}

// Right-facing ice falls towards the right wall, so z is reduced there and increased for the
// opposite slope.
Vec3 LevelBuilder::AdjustSpawnRotationOnSloppedIce(const Ice& ice, Vec3 euler) {
    euler.z += ice.facing == FacingSide::Right ? -slopedIceDegrees : slopedIceDegrees;
    return euler;
}

// --- The customisation preview ----------------------------------------------------------------

void LevelBuilder::LiveTeamOneGeneration(bool useSelectedInsteadOfEquipped, int player) {
    // Rebuilds the preview in place: the old fighters go, the registry is emptied, team one's
    // slots are spawned again and the registry is refreshed. If the game, the registry or the
    // character root is missing, nothing is touched.
    GameManager* game = GameManager::NullProofI();
    LoadedLevelManager* registry = LoadedLevelManager::I();
    Transform* characters = ArenaCharactersRoot();
    if (!game || !registry || !characters) return;
    const LevelData& level = game->customizationLevel;
    Quor::Utils::DestroyAllChildrenOfTransform(*characters);
    // Both teams are cleared because player 2's preview registers as team two. This must precede
    // the spawn: sorting orders come from the list sizes, so leftover entries would push the
    // fighters higher at every rebuild.
    for (auto* list : {&registry->teamOneControllers, &registry->teamTwoControllers}) list->clear();
    registry->teamOnePlayerInputs.clear();
    registry->teamTwoPlayerInputs.clear();
    registry->teamOneKnockables.clear();
    registry->teamTwoKnockables.clear();
    registry->impasses.clear();
    registry->ResetImpasses();
    for (size_t i = 0; i < level.teamOnePrefabs.size(); ++i)
        InstantiateCharacterPrefab(level, level.teamOnePrefabs[i], static_cast<int>(i), FSMTransitionTo::None, player,
                                   useSelectedInsteadOfEquipped, player == 2, player == 2);
    // Called after the spawn, when the lists hold the new controllers.
    registry->SetControllersHaveEnemies();
    registry->SetControllersHaveImpasses();
    registry->ResetClosestControllers();
    registry->activeArenaObjects.clear();
    registry->ResetSpikeWalls();
    registry->ResetIce();
}
