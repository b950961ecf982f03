/*
 * Reads the authored buses, groups and playlists into lookup tables, synthesising their samples on
 * the way. Load clears the tables and reads the buses first, because each group's bus is checked
 * against them. A ContentError is caught per file and becomes a line in the caller's fault list,
 * so one bad file does not stop the rest. Lookups return pointers into shared assets, so they
 * should not be kept across another Load.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioConfig.h"
#include "engine/audio/detail/RequireField.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

using detail::RequireField;

constexpr const char* kBusesFile = "audio/buses.json";
constexpr const char* kNameProblem = "expected the name the game plays it by";
constexpr const char* kVolumeProblem = "expected a volume in [0, 1]";

struct BusList {
    std::vector<std::string> buses;
    static void Fields(FieldList<BusList>& f) { f("buses", &BusList::buses); }
};

// Keeps `out` parallel to `recipes`, so clip i is made from recipe i; clearing first stops a
// repeated read from appending a second set.
void SynthesizeAll(const std::vector<SoundRecipe>& recipes, bool loop,
                   std::vector<std::shared_ptr<const Samples>>& out) {
    out.clear();
    for (const auto& recipe : recipes) out.push_back(recipe.Synthesize(loop));
}

}  // namespace

void SoundGroup::Fields(FieldList<SoundGroup>& f) {
    f("name", &SoundGroup::name)("bus", &SoundGroup::bus)("volume", &SoundGroup::volume)(
        "pitchMin", &SoundGroup::pitchMin)("pitchMax", &SoundGroup::pitchMax)("variations", &SoundGroup::variations);
}

// The fields are read before the checks, which test the resulting members, and synthesis comes
// last because it is the costly step.
void SoundGroup::Read(const Json& j, ReadContext& ctx) {
    ReadFields(FieldsOf<SoundGroup>(), j, *this, ctx);
    RequireField(!name.empty(), ctx, "name", kNameProblem);
    RequireField(!variations.empty(), ctx, "variations", "expected at least one variation");
    RequireField(volume >= 0 && volume <= 1, ctx, "volume", kVolumeProblem);
    RequireField(pitchMin > 0 && pitchMin <= audio_config::kMaxPitch, ctx, "pitchMin", "expected a pitch in (0, 4]");
    // Tested against pitchMin as well as the limit: a group with pitchMin 1.2 and pitchMax left at
    // its default of 1 fails here.
    RequireField(pitchMax >= pitchMin && pitchMax <= audio_config::kMaxPitch, ctx, "pitchMax",
                 "expected a pitch in [pitchMin, 4]");
    SynthesizeAll(variations, false, clips);
}

void Playlist::Fields(FieldList<Playlist>& f) {
    f("name", &Playlist::name)("volume", &Playlist::volume)("tracks", &Playlist::tracks);
}

void Playlist::Read(const Json& j, ReadContext& ctx) {
    ReadFields(FieldsOf<Playlist>(), j, *this, ctx);
    RequireField(!name.empty(), ctx, "name", kNameProblem);
    RequireField(!tracks.empty(), ctx, "tracks", "expected at least one track");
    RequireField(volume >= 0 && volume <= 1, ctx, "volume", kVolumeProblem);
    // Passes true for loop, unlike the groups, because the mixer repeats the list without a break.
    SynthesizeAll(tracks, true, clips);
}

void SoundLibrary::Load(std::vector<std::string>& faults) {
    buses_.clear();
    groups_.clear();
    playlists_.clear();
    LoadBuses(faults);
    LoadFolder("audio/groups", groups_, faults);
    LoadFolder("audio/playlists", playlists_, faults);
}

void SoundLibrary::LoadBuses(std::vector<std::string>& faults) {
    // Having no bus file is allowed: the list stays empty, and only groups without a bus will
    // load.
    if (!Assets::Exists(kBusesFile)) return;
    try {
        auto list = ReadRecord<BusList>(Assets::LoadJson(kBusesFile), kBusesFile);
        for (size_t i = 0; i < list.buses.size(); ++i) {
            const std::string& bus = list.buses[i];
            std::string at = "buses/" + std::to_string(i);
            if (bus.empty()) throw ContentError(kBusesFile, at, "a bus needs a name");
            // Counts the whole list for each name, so a duplicate is reported at its first
            // position: for ["Ui", "Ui"] the fault is at buses/0.
            if (std::count(list.buses.begin(), list.buses.end(), bus) > 1)
                throw ContentError(kBusesFile, at, "bus '" + bus + "' is declared twice");
        }
        // One slot of the mixer's table is taken by "no bus", so with kMaxBuses at 16 a list of 15
        // passes, using indexes 1 to 15, and a list of 16 is refused.
        if (list.buses.size() >= static_cast<size_t>(audio_config::kMaxBuses))
            throw ContentError(kBusesFile, "buses",
                               "at most " + std::to_string(audio_config::kMaxBuses - 1) + " buses");
        // Assigned only after all checks pass. A fault in this file therefore leaves no buses at
        // all, and each group that names one is then reported as well.
        buses_ = std::move(list.buses);
    } catch (const ContentError& e) {
        faults.push_back(e.what());
    }
}

template <class T>
void SoundLibrary::LoadFolder(std::string_view folder,
                              std::map<std::string, std::shared_ptr<const T>, std::less<>>& into,
                              std::vector<std::string>& faults) {
    for (const std::string& file : Assets::List(folder, ".json")) {
        // Inside the loop, so a fault skips this file and the next one is still tried.
        try {
            auto asset = Assets::Load<T>(file);
            if constexpr (std::is_same_v<T, SoundGroup>) {
                // Only -1 is a fault; an empty bus name gives 0 and is accepted.
                if (BusIndex(asset->bus) < 0)
                    throw ContentError(file, "bus",
                                       "unknown bus '" + asset->bus + "' (declare it in " + kBusesFile + ")");
            }
            // The first file listed keeps the name, and a later one with the same name is the one
            // reported and skipped.
            if (into.count(asset->name))
                throw ContentError(
                    file, "name",
                    "'" + asset->name + "' is already the name of another file in " + std::string(folder));
            into.emplace(asset->name, std::move(asset));
        } catch (const ContentError& e) {
            faults.push_back(e.what());
        }
    }
}

const SoundGroup* SoundLibrary::FindGroup(std::string_view name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second.get();
}

const Playlist* SoundLibrary::FindPlaylist(std::string_view name) const {
    auto it = playlists_.find(name);
    return it == playlists_.end() ? nullptr : it->second.get();
}

// Positions are shifted by one to leave 0 for "no bus": with ["Gameplay", "Ui"], "Ui" is at
// position 1 and gets index 2.
int SoundLibrary::BusIndex(std::string_view bus) const {
    if (bus.empty()) return 0;
    auto it = std::find(buses_.begin(), buses_.end(), bus);
    return it == buses_.end() ? -1 : static_cast<int>(it - buses_.begin()) + 1;
}

}  // namespace engine
