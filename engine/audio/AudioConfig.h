#pragma once
// Audio tunables, each with its unit and reason.

namespace engine::audio_config {

/// Hz. Sounds are synthesised at the output rate, so only pitch ever resamples.
constexpr int kSampleRate = 44100;
/// Frames per SDL callback: about 23 ms, short enough for hits to feel immediate.
constexpr int kDeviceBufferFrames = 1024;
/// Sounds playing at once; the oldest is stopped to make room (music is not counted).
constexpr int kMaxVoices = 32;
/// Buses a library may declare; the mixer keeps a fixed table so the audio thread never allocates.
constexpr int kMaxBuses = 16;
/// Seconds. A recipe longer than this is a content fault (it would hold megabytes of samples).
constexpr float kMaxSoundSeconds = 60;
/// Range of a bus pitch; 0 holds the sounds in place, 4 is two octaves up.
constexpr float kMaxPitch = 4;
/// Calls the null backend keeps; older ones are dropped so a long headless run stays small.
constexpr int kMaxRecordedCalls = 4096;

}  // namespace engine::audio_config
