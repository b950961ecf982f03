#pragma once
// The authored sounds: buses (audio/buses.json), sound groups (audio/groups/*.json) and
// playlists (audio/playlists/*.json) below the content root, synthesised when they load.
//
// buses.json:  {"buses": ["Gameplay", "Ui"]}
// a group:     {"name": "Strike", "bus": "Gameplay", "volume": 0.9, "pitchMin": 0.95,
//               "pitchMax": 1.05, "variations": [recipe, ...]}   (bus "" or absent: no bus)
// a playlist:  {"name": "Menu", "volume": 0.8, "tracks": [recipe, ...]}  (played in order, repeating)
// Recipes are described in SoundRecipe.h.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

/// Sounds played by one name: a random variation at the group's volume and a random pitch.
struct SoundGroup {
    std::string name;
    std::string bus;
    float volume = 1;
    float pitchMin = 1;
    float pitchMax = 1;
    std::vector<SoundRecipe> variations;
    std::vector<std::shared_ptr<const Samples>> clips;  // one per variation, made by Read

    static void Fields(FieldList<SoundGroup>& f);
    /// Reads and checks the group, then synthesises every variation.
    void Read(const Json& j, ReadContext& ctx);
};

/// Looping music: the tracks play in order and the list starts over after the last.
struct Playlist {
    std::string name;
    float volume = 1;
    std::vector<SoundRecipe> tracks;
    std::vector<std::shared_ptr<const Samples>> clips;  // one per track, made by Read

    static void Fields(FieldList<Playlist>& f);
    /// Reads and checks the playlist, then synthesises every track as a seamless loop.
    void Read(const Json& j, ReadContext& ctx);
};

class SoundLibrary {
public:
    /// Loads everything under audio/ in the content root (through Assets, so a second World
    /// shares the samples). A faulty file is skipped and its fault, naming the file and key,
    /// is appended to `faults`. A content root without audio/ loads nothing and is no fault.
    void Load(std::vector<std::string>& faults);
    /// The group or playlist with this exact name, or nullptr.
    const SoundGroup* FindGroup(std::string_view name) const;
    const Playlist* FindPlaylist(std::string_view name) const;
    /// Bus names in authored order; a bus's index in the mixer is its position here plus one
    /// (0 is "no bus").
    const std::vector<std::string>& buses() const { return buses_; }
    /// The mixer index of a bus (1..), 0 for "", -1 for an unknown name.
    int BusIndex(std::string_view bus) const;

private:
    void LoadBuses(std::vector<std::string>& faults);
    template <class T>
    void LoadFolder(std::string_view folder, std::map<std::string, std::shared_ptr<const T>, std::less<>>& into,
                    std::vector<std::string>& faults);

    std::vector<std::string> buses_;
    std::map<std::string, std::shared_ptr<const SoundGroup>, std::less<>> groups_;
    std::map<std::string, std::shared_ptr<const Playlist>, std::less<>> playlists_;
};

}  // namespace engine
