/*
 * Loads content through the engine's own loaders and collects what they refuse as a list of fault
 * texts. CheckContent goes from general to specific: listed files are read whole, then loaded
 * folder by folder as their type, then sounds and level rules are checked. One Faults object
 * passes through all these steps, so the order decides which message a broken file gets: the first
 * one. CheckContentFile runs only the whole-file step, on a single file.
 */
#include "ContentCheck.h"

#include <set>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/base/Log.h"
#include "engine/graph/BehaviourTree.h"
#include "engine/graph/FlowGraph.h"
#include "engine/locale/Locale.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgCheck.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/levels/LevelContentCheck.h"

using namespace engine;

namespace {
// Controllers and clips share content/anim/; a controller is the one with states.
void CheckAnimation(const std::string& file) {
    // The content decides, not the name: a file with a top-level `states` key is loaded as a
    // controller, and one without it is judged by the clip's rules.
    if (Assets::LoadJson(file).contains("states")) Assets::Load<AnimatorController>(file);
    else Assets::Load<AnimationClip>(file);
}

// The file read whole as what its name says it is; throws ContentError.
void ReadWhole(const std::string& file) {
    if (file.ends_with(".json")) {
        Assets::LoadJson(file);
    } else if (file.ends_with(".svg")) {
        // SvgProblem hands back its finding as text, so it is thrown here to reach Guard in the
        // same way as a fault from a loader.
        std::string problem = SvgProblem(Assets::ReadText(file));
        if (!problem.empty()) throw ContentError(file, "", problem);
    } else if (file == Locale::kTermsFile) {
        // A temporary Locale is loaded only to see whether it throws, then dropped.
        Locale().Load();
    }
}

// An ordered list of fault texts behind two filters: `seen_` drops a text that is already listed,
// and `broken_` lets through only the first exception pinned on a file. Add does not consult
// `broken_`, so several different texts about one file can be added directly.
class Faults {
public:
    std::vector<std::string> list;

    void Add(const std::string& text) {
        if (seen_.insert(text).second) list.push_back(text);
    }
    /// Runs a check of `file`. A content fault names its own file (perhaps one `file` uses);
    /// any other failure is pinned on `file`.
    template <class F>
    void Guard(const std::string& file, F&& check) {
        try {
            check();
        } catch (const ContentError& e) {
            // The file named by the exception is the key, not the one being checked. If a template
            // fails because of a sprite sheet already reported, that sheet is in `broken_` and
            // nothing is added.
            if (broken_.insert(e.file).second) Add(e.what());
        } catch (const std::exception& e) {
            if (broken_.insert(file).second) Add(file + ": (root): " + e.what());
        }
    }
    template <class F>
    void GuardEach(const std::vector<std::string>& files, F&& check) {
        for (const std::string& file : files) Guard(file, [&] { check(file); });
    }

private:
    std::set<std::string> seen_, broken_;
};

void CheckFiles(Faults& faults) {
    faults.GuardEach(Assets::List("", ""), ReadWhole);
    // A listing shows only files that exist, so a missing terms table would go unnoticed above. It
    // is loaded by name here, and whatever that throws is recorded.
    if (!Assets::Exists(Locale::kTermsFile)) faults.Guard(Locale::kTermsFile, [] { Locale().Load(); });
}
}  // namespace

std::string CheckContentFile(const std::string& file) {
    Faults faults;
    faults.Guard(file, [&] { ReadWhole(file); });
    return faults.list.empty() ? std::string() : faults.list.front();
}

std::vector<std::string> CheckContent() {
    // Loaders log what they refuse; here every fault is reported once, below, instead.
    Log::SetCapture(true);
    Faults faults;
    CheckFiles(faults);
    faults.GuardEach(Assets::List("templates", ".json"), [](const std::string& f) { Assets::Load<Template>(f); });
    faults.GuardEach(Assets::List("scenes", ".json"), [](const std::string& f) { World::ReadSceneFile(f); });
    faults.GuardEach(Assets::List("anim", ".json"), CheckAnimation);
    faults.GuardEach(Assets::List("ai", ".json"), [](const std::string& f) { Assets::Load<BehaviourTree>(f); });
    faults.GuardEach(Assets::List("flow", ".json"), [](const std::string& f) { Assets::Load<FlowGraph>(f); });
    for (const char* folder : {"sprites", "ui/sprites"})
        faults.GuardEach(Assets::List(folder, ".json"), [](const std::string& f) { Assets::Load<SpriteSheetDef>(f); });
    std::vector<std::string> soundFaults;
    // The sound library returns its faults in a list, so they go through Add and mark no file as
    // broken.
    SoundLibrary().Load(soundFaults);
    for (const std::string& fault : soundFaults) faults.Add(fault);
    if (!Assets::Exists("scenes/boot.json")) faults.Add("scenes/boot.json: missing (the game starts there)");
    // The findings are added one by one. The scene named here is blamed only when the check itself
    // throws something other than a ContentError.
    faults.Guard("scenes/Game.json", [&] {
        for (const std::string& fault : CheckLevelContent()) faults.Add(fault);
    });
    Log::SetCapture(false);
    return faults.list;
}
