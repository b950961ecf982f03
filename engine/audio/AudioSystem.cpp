/*
 * Keeps the game-side list of playing sounds, the bus states and the volumes, and turns calls on
 * them into commands for the mixer. A call is checked first, then changes the state held here,
 * then goes to the mixer, and is last recorded with the backend; a rejected call stops before the
 * state changes. Groups, playlists and bus numbers come from the library, so LoadContent has to
 * run before a name can be found. TweenUpdate closes the loop by taking finished ids back from the
 * mixer and dropping their voices. Sounds and music draw ids from one counter.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioConfig.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/detail/Mixer.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

using Kind = AudioCall::Kind;
using detail::MixChannel;

bool IsVolume(float v) { return v >= 0 && v <= 1; }  // false for NaN
// Zero is excluded, unlike for a bus pitch: a sound at pitch 0 would never reach its end and would
// hold its voice until stopped.
bool IsPitch(float p) { return p > 0 && p <= audio_config::kMaxPitch; }

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// Looked up afresh on each call, so a handle stores no pointer that could outlive its World.
AudioSystem* CurrentAudio() { return World::HasCurrent() ? World::Current().GetSystem<AudioSystem>() : nullptr; }

}  // namespace

// buses_ starts with one entry, the "no bus" slot 0, so indexing by mixer index has the same
// layout before content is loaded as after.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : mixer_(std::make_unique<detail::Mixer>()), backend_(std::move(backend)), buses_(1) {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    // The fallback's Open cannot fail, so after this block backend_ is non-null and attached to
    // the mixer; the other methods use it without checking.
    if (!backend_->Open(*mixer_)) {
        backend_ = std::make_unique<NullAudioBackend>();
        backend_->Open(*mixer_);
    }
}

// Defined here because destroying the unique_ptr needs the full Mixer type, which this file
// includes.
AudioSystem::~AudioSystem() = default;

// --- Content -------------------------------------------------------------------------------

std::vector<std::string> AudioSystem::LoadContent() {
    // Voices go first because the reload below may renumber the buses they were started on.
    StopAll();
    std::vector<std::string> faults;
    library_.Load(faults);
    for (const auto& fault : faults) LogError("Audio", fault);
    // Sized from the freshly loaded list, plus slot 0: two declared buses give three entries. The
    // mixer is then told the same defaults, unpaused at pitch 1, so a pause from before the reload
    // does not carry over to a declared bus.
    buses_.assign(library_.buses().size() + 1, BusState{});
    for (size_t i = 1; i < buses_.size(); ++i) mixer_->SetBus(static_cast<int>(i), false, 1);
    // Lets a name that is still missing after the reload be reported once more.
    reported_.clear();
    return faults;
}

// Goes to the mixer directly instead of through Stop, which would erase from voices_ during the
// loop. So these sounds leave no Stop records, while a running playlist does leave its
// StopPlaylist record.
void AudioSystem::StopAll() {
    for (const Voice& v : voices_) mixer_->Stop(v.sound.id());
    voices_.clear();
    StopPlaylist();
}

// --- Sounds --------------------------------------------------------------------------------

SoundHandle AudioSystem::Play(std::string_view groupName, float volume, float pitch) {
    const SoundGroup* group = library_.FindGroup(groupName);
    if (!group) {
        LogOnce("group " + std::string(groupName),
                "no sound group " + Quoted(groupName) + " (add audio/groups/<file>.json with that name)");
        return {};
    }
    // Written as !(volume >= 0) so that NaN is refused too; volume < 0 would let it through.
    if (!(volume >= 0) || !IsPitch(pitch)) {
        LogWarning("Audio", "Play ", Quoted(groupName), ": volume ", volume, " or pitch ", pitch,
                   " out of range (volume >= 0, pitch in (0, 4]); not played");
        return {};
    }
    // voices_ is in start order, so the front is the oldest. Stop takes the handle by value, so
    // erasing that element does not disturb its argument.
    if (voices_.size() >= static_cast<size_t>(audio_config::kMaxVoices)) Stop(voices_.front().sound);

    const size_t count = group->clips.size();
    // RandomUnit can return exactly 1, hence the clamp. With 3 clips a draw of 0.5 gives 1.5 and
    // picks clip 1, while a draw of 1 gives 3 and is held to clip 2. count - 1 relies on the group
    // having at least one clip, which SoundGroup::Read requires.
    const size_t variation = std::min(count - 1, static_cast<size_t>(RandomUnit() * static_cast<float>(count)));
    // Spreads the draw over the group's range: with 0.95 to 1.05, a draw of 0.25 and a call pitch
    // of 2 give 2 × 0.975 = 1.95.
    const float voicePitch = pitch * (group->pitchMin + (group->pitchMax - group->pitchMin) * RandomUnit());
    const SoundHandle sound(nextSoundId_++);
    const float gain = volume * group->volume;
    // The bus index cannot be -1 here, since the library refuses a group whose bus is not
    // declared.
    mixer_->Start({.id = sound.id(),
                   .clips = {group->clips[variation]},
                   .gain = gain,
                   .pitch = voicePitch,
                   .bus = library_.BusIndex(group->bus)});
    // The two volumes are kept apart so that SetVolume can replace one and GetVolume can return it
    // without the group's share. Appending at the back keeps the list oldest first.
    voices_.push_back({sound, volume, group->volume});
    backend_->Record({.kind = Kind::Play,
                      .name = group->name,
                      .bus = group->bus,
                      .sound = sound,
                      .variation = static_cast<int>(variation),
                      .volume = gain,
                      .pitch = voicePitch});
    return sound;
}

// A linear search is enough, as Play keeps the list to kMaxVoices entries. The null handle finds
// nothing because ids are handed out from 1.
std::optional<size_t> AudioSystem::VoiceIndex(SoundHandle sound) const {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].sound == sound) return i;
    return std::nullopt;
}

bool AudioSystem::IsPlaying(SoundHandle sound) const { return VoiceIndex(sound).has_value(); }

float AudioSystem::GetVolume(SoundHandle sound) const {
    auto i = VoiceIndex(sound);
    return i ? voices_[*i].volume : 0;
}

void AudioSystem::SetVolume(SoundHandle sound, float volume) {
    auto i = VoiceIndex(sound);
    if (!i) return;
    if (!(volume >= 0)) {
        LogWarning("Audio", "SetVolume: volume ", volume, " is not >= 0; unchanged");
        return;
    }
    Voice& v = voices_[*i];
    v.volume = volume;
    // The mixer holds the combined gain, so the group's share is multiplied in again: a new volume
    // of 0.5 in a group at 0.8 sends 0.4.
    mixer_->SetGain(sound.id(), volume * v.groupVolume);
    backend_->Record({.kind = Kind::SetVolume, .sound = sound, .volume = volume * v.groupVolume});
}

// The voice leaves the list at once, while the mixer may still be fading it. A second Stop finds
// no voice and so sends and records nothing.
void AudioSystem::Stop(SoundHandle sound) {
    auto i = VoiceIndex(sound);
    if (!i) return;
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(*i));
    mixer_->Stop(sound.id());
    backend_->Record({.kind = Kind::Stop, .sound = sound});
}

bool SoundHandle::IsPlaying() const {
    AudioSystem* audio = CurrentAudio();
    return audio && audio->IsPlaying(*this);
}

float SoundHandle::volume() const {
    AudioSystem* audio = CurrentAudio();
    return audio ? audio->GetVolume(*this) : 0;
}

void SoundHandle::SetVolume(float volume) const {
    if (AudioSystem* audio = CurrentAudio()) audio->SetVolume(*this, volume);
}

void SoundHandle::Stop() const {
    if (AudioSystem* audio = CurrentAudio()) audio->Stop(*this);
}

// --- Buses ---------------------------------------------------------------------------------

int AudioSystem::FindBus(std::string_view bus) const {
    int index = library_.BusIndex(bus);
    // Both 0 (an empty name) and -1 (an unknown one) fall through to the log line, and the 0
    // returned makes the callers' if skip the change.
    if (index > 0) return index;
    std::string known;
    for (const auto& name : library_.buses()) known += (known.empty() ? "" : ", ") + name;
    LogOnce("bus " + std::string(bus), "no bus " + Quoted(bus) + " (audio/buses.json declares: " + known + ")");
    return 0;
}

// Sends pause and pitch together from the stored state, so callers must update buses_ first.
// Pausing a bus at pitch 0.5 therefore sends 0.5 again, and the pitch survives the pause.
void AudioSystem::SendBus(int index, Kind kind, std::string_view bus) {
    const BusState& state = buses_[static_cast<size_t>(index)];
    mixer_->SetBus(index, state.paused, state.pitch);
    backend_->Record({.kind = kind, .name = std::string(bus), .pitch = state.pitch});
}

void AudioSystem::PauseBus(std::string_view bus) {
    if (int index = FindBus(bus)) {
        buses_[static_cast<size_t>(index)].paused = true;
        SendBus(index, Kind::PauseBus, bus);
    }
}

void AudioSystem::UnpauseBus(std::string_view bus) {
    if (int index = FindBus(bus)) {
        buses_[static_cast<size_t>(index)].paused = false;
        SendBus(index, Kind::UnpauseBus, bus);
    }
}

bool AudioSystem::IsBusPaused(std::string_view bus) const {
    int index = library_.BusIndex(bus);
    // Asks the library directly instead of FindBus, so a query for an unknown name logs nothing.
    return index > 0 && buses_[static_cast<size_t>(index)].paused;
}

void AudioSystem::SetBusPitch(std::string_view bus, float pitch) {
    if (!(pitch >= 0 && pitch <= audio_config::kMaxPitch)) {
        LogWarning("Audio", "SetBusPitch ", Quoted(bus), ": pitch ", pitch, " is outside [0, 4]; unchanged");
        return;
    }
    if (int index = FindBus(bus)) {
        buses_[static_cast<size_t>(index)].pitch = pitch;
        SendBus(index, Kind::SetBusPitch, bus);
    }
}

float AudioSystem::GetBusPitch(std::string_view bus) const {
    int index = library_.BusIndex(bus);
    return index > 0 ? buses_[static_cast<size_t>(index)].pitch : 1;
}

// --- Playlists -----------------------------------------------------------------------------

bool AudioSystem::StartPlaylist(std::string_view name) {
    // Looked up before the running music is touched, so an unknown name leaves the current
    // playlist playing.
    const Playlist* playlist = library_.FindPlaylist(name);
    if (!playlist) {
        LogWarning("Audio", "no playlist ", Quoted(name), " (add audio/playlists/<file>.json with that name)");
        return false;
    }
    if (musicVoice_) mixer_->Stop(musicVoice_);
    // The music voice is not put in voices_, so it neither counts towards kMaxVoices nor can be
    // stopped as the oldest sound. Its id comes from the sounds' counter to keep the two from
    // clashing in the mixer.
    musicVoice_ = nextSoundId_++;
    mixer_->Start({.id = musicVoice_,
                   .clips = playlist->clips,
                   .gain = playlist->volume,
                   .channel = MixChannel::Music,
                   .loop = true});
    playlist_ = playlist->name;
    backend_->Record({.kind = Kind::StartPlaylist, .name = playlist_, .volume = playlist->volume});
    return true;
}

void AudioSystem::StopPlaylist() {
    if (!musicVoice_) return;
    mixer_->Stop(musicVoice_);
    musicVoice_ = 0;
    playlist_.clear();
    backend_->Record({.kind = Kind::StopPlaylist});
}

// --- Volumes -------------------------------------------------------------------------------

void AudioSystem::SendChannelGains() {
    // Mute is applied only to what is sent, never to the stored volumes. After
    // SetMasterVolume(0.5) while muted the mixer still gets 0, and UnmuteAll then sends 0.5.
    mixer_->SetChannelGain(MixChannel::Sound, muted_ ? 0 : masterVolume_);
    mixer_->SetChannelGain(MixChannel::Music, muted_ ? 0 : playlistMasterVolume_);
}

void AudioSystem::SetMasterVolume(float volume) {
    SetVolumeLevel(masterVolume_, volume, Kind::SetMasterVolume, "master volume");
}

void AudioSystem::SetPlaylistMasterVolume(float volume) {
    SetVolumeLevel(playlistMasterVolume_, volume, Kind::SetPlaylistMasterVolume, "playlist master volume");
}

// `level` refers to the member being set, which lets both master volumes share one check, send and
// record.
void AudioSystem::SetVolumeLevel(float& level, float volume, Kind kind, const char* what) {
    if (!IsVolume(volume)) {
        LogWarning("Audio", what, " ", volume, " is outside [0, 1]; unchanged");
        return;
    }
    level = volume;
    SendChannelGains();
    backend_->Record({.kind = kind, .volume = volume});
}

void AudioSystem::MuteAll() { SetMuted(true); }
void AudioSystem::UnmuteAll() { SetMuted(false); }

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    SendChannelGains();
    backend_->Record({.kind = muted ? Kind::MuteAll : Kind::UnmuteAll});
}

// --- Frame ---------------------------------------------------------------------------------

void AudioSystem::TweenUpdate(float, float unscaledDt) {
    // Advance comes first because a backend without a device mixes here; sounds that end in this
    // frame's mix can then be collected by the next line in the same frame.
    backend_->Advance(unscaledDt);
    mixer_->TakeFinished(finished_);
    // An id whose voice was already removed by Stop matches nothing, which is harmless. erase_if
    // keeps the remaining voices in order, as Play's choice of the oldest needs.
    for (uint32_t id : finished_) std::erase_if(voices_, [id](const Voice& v) { return v.sound.id() == id; });
    finished_.clear();
}

void AudioSystem::LogOnce(const std::string& key, const std::string& message) const {
    // insert reports whether the key was new. Callers prefix it with "group " or "bus ", so a
    // group and a bus of the same name are each reported.
    if (reported_.insert(key).second) LogWarning("Audio", message);
}

// Maps the generator's smallest value to 0 and its largest to 1, both ends included. The fixed
// seed makes the sequence of draws the same in each run.
float AudioSystem::RandomUnit() {
    return static_cast<float>(random_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

}  // namespace engine
