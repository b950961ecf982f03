/*
 * Examines the levels authored in the Game scene and returns one line of text per fault, so that
 * an empty list means none was found. It works on the scene's JSON, the records read from it and
 * the template files, without placing objects in a scene. CheckLevelContent picks the components
 * and reads their fields; a Checker then follows worlds to arenas, levels, layouts and templates
 * and collects what it finds. Faults do not stop the run, but a ContentError outside Checker::Load
 * ends it and keeps what was collected so far.
 */
#include "game/levels/LevelContentCheck.h"

#include <set>

#include "engine/assets/Assets.h"
#include "engine/scene/Template.h"
#include "game/levels/CompManager.h"
#include "game/levels/LevelRecords.h"

using namespace engine;

namespace {
constexpr const char* kScene = "scenes/Game.json";

/// The authored fields of the component `type` on the scene's root object `object`.
const Json* SceneComponent(const Json& scene, const char* object, const char* type) {
    // The result points into the given JSON, so the scene must outlive it. Null covers a missing
    // object list, a missing object and a missing component alike.
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) return nullptr;
    for (const Json& o : *objects) {
        auto components = o.find("components");
        // The test for a missing component list comes before the iterator is used. If the named
        // object lacks the wanted type, the search goes on to a later object of the same name.
        if (StringAt(o, "name") != object || components == o.end() || !components->is_array()) continue;
        for (const Json& c : *components)
            if (StringAt(c, "type") == type) return &c;
    }
    return nullptr;
}

template <class T>
T ReadField(const Json& component, const char* field, const std::string& where) {
    T out{};
    // A missing field gives a default value, such as an empty list, and is no error here. The
    // callers decide whether empty is a fault.
    if (!component.contains(field)) return out;
    ReadContext ctx(where);
    PathStep step(ctx, field);
    ReadValue(component[field], out, ctx);
    return out;
}

class Checker {
public:
    std::vector<std::string> faults;

    void Fault(const std::string& where, const std::string& what) { faults.push_back(where + ": " + what); }

    /// The referenced asset, or null. A file that does not load is reported as itself, once,
    /// rather than through every level that uses it.
    template <class T>
    std::shared_ptr<const T> Load(const AssetRef<T>& ref) {
        // An empty reference returns null without a fault, because some references are optional.
        // Callers that need one must test empty() themselves.
        if (ref.empty()) return nullptr;
        try {
            return Assets::Load<T>(ref.path());
        } catch (const ContentError& e) {
            // The insert succeeds only the first time a file is seen, so a broken file used by
            // twenty levels adds one line instead of twenty.
            if (brokenFiles_.insert(e.file).second) faults.push_back(e.what());
            return nullptr;
        }
    }

    /// The piece's template loads and, when asked, carries a collider of that kind.
    void CheckPiece(const PrefabData& piece, const std::string& where, const char* colliderType) {
        auto tmpl = Load(piece.prefab);
        // Null has two causes. A file that failed to load was already reported by Load, so only an
        // empty reference is reported here.
        if (!tmpl) {
            if (piece.prefab.empty()) Fault(where, "no template");
            return;
        }
        // A null colliderType asks only that the template can be loaded, as for backgrounds,
        // ceilings and decorations.
        if (!colliderType) return;
        // Looks at the components of the template's root. A collider on a child object does not
        // count for this check.
        for (const Json& c : tmpl->tree.value("components", Json::array())) {
            std::string type = StringAt(c, "type");
            // "Collider" stands for the whole family: a BoxCollider passes a check for "Collider"
            // because its name ends that way. A check for "BoxCollider" accepts nothing but that
            // exact type.
            if (type == colliderType || (std::string(colliderType) == "Collider" && type.ends_with("Collider"))) return;
        }
        Fault(where, std::string("the template ") + piece.prefab.path() + " carries no " + colliderType + " on its root");
    }

    /// Fighters find the floor with a ray against "Ground" only: a floor on another layer holds
    /// them up but leaves them never grounded, so they cannot walk.
    void CheckFloorLayer(const PrefabData& floor, const std::string& where) {
        auto tmpl = Load(floor.prefab);
        // A template that is missing or broken is skipped, since CheckPiece has already reported
        // it for the same floor.
        if (tmpl && StringAt(tmpl->tree, "layer") != "Ground")
            Fault(where, "the floor template " + floor.prefab.path() + " is not on the layer \"Ground\"");
    }

    // Asks for the same colliders as LevelBuilder::BuildLayoutPieces: any kind on the floor, boxes
    // on the walls. The two should change together, or content could pass here and still fail to
    // build.
    void CheckLayout(const ArenaLevelData& layout, const std::string& where) {
        CheckPiece(layout.backgroundPrefab, where + " backgroundPrefab", nullptr);
        CheckPiece(layout.floorPrefab, where + " floorPrefab", "Collider");
        CheckFloorLayer(layout.floorPrefab, where + " floorPrefab");
        CheckPiece(layout.leftWallPrefab, where + " leftWallPrefab", "BoxCollider");
        CheckPiece(layout.rightWallPrefab, where + " rightWallPrefab", "BoxCollider");
        if (!layout.ceilingPrefab.prefab.empty()) CheckPiece(layout.ceilingPrefab, where + " ceilingPrefab", nullptr);
        for (size_t d = 0; d < layout.decorationPrefabs.size(); ++d)
            CheckPiece(layout.decorationPrefabs[d], where + " decorationPrefabs." + std::to_string(d), nullptr);
    }

    void CheckSize(const ArenaData& arena, LevelData::ArenaSizes size, const std::string& where) {
        std::string label = where + " (arena \"" + arena.name + "\", " + std::string(EnumToString(size)) + ")";
        // A layout held directly wins over a reference, in the same order as
        // LevelBuilder::BuildLevel, so the layout checked is the one that would be built.
        if (const ArenaLevelData* direct = arena.GetArenaLevelData(size)) {
            CheckLayout(*direct, label);
            return;
        }
        const AssetRef<ArenaLevelData>& reference = arena.GetArenaLevelDataReference(size);
        if (reference.empty()) {
            Fault(label, "no layout of this size, directly or by reference");
            return;
        }
        // Faults in a referenced layout carry that file's path instead of the arena's label,
        // because that is where they have to be corrected.
        if (auto loaded = Load(reference)) CheckLayout(*loaded, reference.path());
    }

    /// Every fighter template faces right and is tagged for team one, so the builder's
    /// mirroring turns exactly the fighters of team two.
    void CheckSlots(const std::vector<CharacterPrefabData>& slots, const std::string& where) {
        for (size_t s = 0; s < slots.size(); ++s) {
            std::string label = where + "." + std::to_string(s);
            auto tmpl = Load(slots[s].Template());
            if (!tmpl) {
                if (slots[s].Template().empty()) Fault(label, "names no fighter template");
                continue;
            }
            // Many slots share a fighter template, so each file is judged once per run. The later
            // uses are skipped whether the first result was good or bad.
            if (!checkedTemplates_.insert(tmpl->file).second) continue;
            // One component with startFacing "Right" is enough; the components without that field
            // leave the result unchanged.
            bool facesRight = false;
            for (const Json& c : tmpl->tree.value("components", Json::array()))
                facesRight |= StringAt(c, "startFacing") == "Right";
            if (!facesRight || StringAt(tmpl->tree, "tag") != "Player1")
                Fault(tmpl->file, "a fighter template must face Right (startFacing) and be tagged \"Player1\"");
        }
    }

    /// `fought`: two teams meet there. The wardrobe shows the player's fighter alone.
    void CheckLevel(const LevelData& level, const ArenaData* arena, const std::string& where, bool fought = true) {
        // The arena is null when the level has none of its own to check, as with the generated
        // level. The layout check is then left out and the rest still runs.
        if (arena) CheckSize(*arena, level.arenaSize, where);
        // A fighter with nobody to fight looks for an enemy every frame and never finds one.
        if (level.teamOnePrefabs.empty()) Fault(where + " teamOnePrefabs", "empty: a level needs a fighter in team one");
        if (fought && level.teamTwoPrefabs.empty())
            Fault(where + " teamTwoPrefabs", "empty: a fight needs a fighter in each team");
        CheckSlots(level.teamOnePrefabs, where + " teamOnePrefabs");
        CheckSlots(level.teamTwoPrefabs, where + " teamTwoPrefabs");
        for (size_t p = 0; p < level.arenaObjects.size(); ++p)
            CheckPiece(level.arenaObjects[p], where + " arenaObjects." + std::to_string(p), nullptr);
    }

    void CheckWorld(const WorldData& world, const std::string& where) {
        // The size test must come first, because arena 1 is read right after it. Without that
        // arena there is no level count to compare with, so the world is given up after one fault.
        if (world.arenas.size() < 2 || world.arenas[1].levels.empty()) {
            Fault(where, "a campaign mode needs a dojo arena 0 and a non-empty arena 1 (level numbers count from it)");
            return;
        }
        size_t count = world.arenas[1].levels.size();
        for (size_t a = 0; a < world.arenas.size(); ++a) {
            const ArenaData& arena = world.arenas[a];
            std::string label = where + " arenas." + std::to_string(a);
            // Arena 0 is exempt from the count. If arena 1 has 10 levels and arena 2 has 9, arena
            // 2 is at fault, but its 9 levels are still checked below.
            if (a >= 1 && arena.levels.size() != count)
                Fault(label, std::to_string(arena.levels.size()) + " levels; every counted arena needs " +
                                 std::to_string(count) + " like arena 1");
            for (size_t l = 0; l < arena.levels.size(); ++l)
                CheckLevel(arena.levels[l], &arena, label + " levels." + std::to_string(l));
        }
    }

    /// Every arena and size a rule set can draw (positive weight) is a world-0 arena with that layout.
    void CheckRules(const LevelGenerationRules& rules, const WorldData& world0, const std::string& where) {
        for (const auto& [arena, arenaWeight] : rules.arenaWeights) {
            // An arena with weight 0 cannot be drawn, so a missing layout there does no harm.
            if (arenaWeight <= 0) continue;
            // The numeric value of the enum is used as the index into world 0's arenas. With three
            // arenas the values 0 to 2 are in range, and a value of 3 is reported.
            const size_t a = static_cast<size_t>(arena);
            std::string label = where + " arenaWeights." + std::string(EnumToString(arena));
            if (a >= world0.arenas.size()) {
                Fault(label, "world 0 has no arena " + std::to_string(a));
                continue;
            }
            // Each arena that can be drawn is checked with each size that can be drawn: two arenas
            // and three sizes make six layouts.
            for (const auto& [size, sizeWeight] : rules.arenaSizeOptionWeights)
                if (sizeWeight > 0) CheckSize(world0.arenas[a], size, label + " arenaSizeOptionWeights");
        }
    }

private:
    // Both sets last as long as one Checker, so a new run reports the same files again.
    std::set<std::string> checkedTemplates_, brokenFiles_;
};
}  // namespace

std::vector<std::string> CheckLevelContent() {
    Checker check;
    // Content with no Game scene (a test's own boot scene) has no levels; a boot flow that
    // wants one stops when it finds it missing.
    if (!Assets::Exists(kScene)) return {};
    try {
        // Must stay alive until the end of the block, because the component pointers below refer
        // to places inside it.
        Json scene = Assets::LoadJson(kScene);
        const Json* levels = SceneComponent(scene, "LevelsManager", "LevelsManager");
        const Json* hub = SceneComponent(scene, "GameManager", "GameManager");
        // Without these two components there is nothing to read levels from, so this single fault
        // is the whole result.
        if (!levels || !hub) return {std::string(kScene) + ": needs the GameManager and LevelsManager objects"};
        std::string where = std::string(kScene) + " LevelsManager";
        auto worlds = ReadField<std::vector<WorldData>>(*levels, "gameModes", where);
        for (size_t w = 0; w < worlds.size(); ++w) check.CheckWorld(worlds[w], where + " gameModes." + std::to_string(w));
        if (worlds.empty()) check.Fault(where + " gameModes", "no campaign mode");

        auto bonus = ReadField<std::vector<LevelData>>(*levels, "bonusLevels", where);
        auto injects = ReadField<std::vector<float>>(*levels, "bonusLevelsInjects", where);
        if (bonus.empty()) check.Fault(where + " bonusLevels", "empty: the bonus schedule would never end its wrap");
        if (injects.empty()) check.Fault(where + " bonusLevelsInjects", "empty: the bonus schedule needs a first inject");
        // Points into worlds, so that list must not change from here on. Null means that arena 1
        // does not exist, which has been reported above; the levels below are then checked without
        // a layout.
        const ArenaData* ruins = worlds.empty() || worlds[0].arenas.size() < 2 ? nullptr : &worlds[0].arenas[1];
        for (size_t b = 0; b < bonus.size(); ++b) {
            std::string label = where + " bonusLevels." + std::to_string(b);
            if (bonus[b].name.find("[bonus]") == std::string::npos) check.Fault(label, "the name lacks the \"[bonus]\" tag");
            check.CheckLevel(bonus[b], ruins, label);
        }
        auto bonusCharacters = ReadField<std::vector<CharacterPrefabData>>(*levels, "modeBonusLevelCharacters", where);
        // More characters than campaign modes are accepted; only too few are a fault.
        if (bonusCharacters.size() < worlds.size())
            check.Fault(where + " modeBonusLevelCharacters", "needs one character per campaign mode");
        check.CheckSlots(bonusCharacters, where + " modeBonusLevelCharacters");
        // World 0's arenas past the dojo can be drawn for versus and generated levels in any size.
        if (!worlds.empty())
            for (size_t a = 1; a < worlds[0].arenas.size(); ++a)
                for (auto size : {LevelData::ArenaSizes::Small, LevelData::ArenaSizes::Medium, LevelData::ArenaSizes::Large})
                    check.CheckSize(worlds[0].arenas[a], size, where + " gameModes.0 arenas." + std::to_string(a));
        std::string hubWhere = std::string(kScene) + " GameManager";
        for (const char* field : {"mainMenuLevel", "vsLevel", "customizationLevel"}) {
            // A level given as a file name is labelled with that name, and one written inline with
            // its field in the scene. ReadField below is given the field in both cases.
            std::string file = StringAt(*hub, field);  // a level authored in its own file is named by it
            check.CheckLevel(ReadField<LevelData>(*hub, field, hubWhere), ruins, file.empty() ? hubWhere + " " + field : file,
                             std::string(field) != "customizationLevel");
        }
        // Checked without an arena, because the generator picks one from the rule sets. CheckRules
        // covers those arenas further down.
        auto generated = ReadField<GeneratedLevelData>(*levels, "generatedLevelData", where);
        check.CheckLevel(generated, nullptr, where + " generatedLevelData");
        if (generated.teamOnePrefabs.size() != 1 || generated.teamTwoPrefabs.size() != 1)
            check.Fault(where + " generatedLevelData", "needs exactly one slot per team (the generator fills slot 0)");

        const size_t compModes = levels->value("compModes", Json::array()).size();
        const Json* comp = SceneComponent(scene, "CompManager", "CompManager");
        std::string compWhere = std::string(kScene) + " CompManager";
        // A missing CompManager is a fault only if Comp modes exist. Either way the run ends here
        // with the faults found so far, since the remaining checks all read this component.
        if (!comp) {
            if (compModes > 0) check.Fault(compWhere, "the Comp modes need a CompManager on the object \"CompManager\"");
            return check.faults;
        }
        auto rounds = ReadField<std::vector<CompManager::RoundCount>>(*comp, "totalRounds", compWhere);
        auto rules = ReadField<std::vector<LevelGenerationRules>>(*comp, "levelGenerationRules", compWhere);
        // Rounds and rule sets are matched to the modes by number alone: three modes need at least
        // three of each, and extra entries are accepted.
        if (rounds.size() < compModes) check.Fault(compWhere + " totalRounds", "needs one entry per Comp mode");
        if (rules.size() < compModes) check.Fault(compWhere + " levelGenerationRules", "needs one rule set per Comp mode");
        // The test for an empty list is part of the loop condition because world 0 is read in the
        // body. Having no worlds at all was reported earlier.
        for (size_t r = 0; r < rules.size() && !worlds.empty(); ++r)
            check.CheckRules(rules[r], worlds[0], compWhere + " levelGenerationRules." + std::to_string(r));
    } catch (const ContentError& e) {
        // Reached by errors from reading the scene or its fields, since Checker::Load deals with
        // those of single assets. The checks after the failing one are skipped, so a corrected
        // scene may show further faults on the next run.
        check.faults.push_back(e.what());
    }
    return check.faults;
}
