#pragma once
// The screen recorder: while recording, the capture phase (after render) keeps every frame due
// at the set rate, reduced to the set size, in a bounded ring holding the last `lengthSeconds`
// (older frames make room for newer ones), so a long round costs no more memory than a short
// one: at most width × height × 4 × fps × lengthSeconds bytes (PeakRingBytes). Headless, where
// the render phase is skipped, it draws the frame offscreen itself, and only while recording.
// Time is unscaled, so slow motion is kept slow in the clip. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "engine/sdk/GifClip.h"

namespace engine {

class Bitmap;

struct ScreenRecorderDef {
    int width = 480;            // pixels of a recorded frame
    int height = 270;
    float framesPerSecond = 15;  // frames kept per second of unscaled time
    float lengthSeconds = 6;     // the ring holds this much of the latest play
};

class ScreenRecorder : public System {
public:
    /// An invalid def (a side below 1, a rate or length not above 0) is logged and the defaults used.
    explicit ScreenRecorder(World& world, ScreenRecorderDef def = {});

    /// Starts a fresh recording (a running one is dropped).
    void StartRecording();
    /// Stops and hands over what was recorded; nullptr when not recording or nothing was kept.
    std::shared_ptr<GifClip> StopRecording();
    bool IsRecording() const { return recording_; }
    /// Frames in the ring now.
    int recordedFrameCount() const { return static_cast<int>(ring_.size()); }
    const ScreenRecorderDef& def() const { return def_; }
    /// The most memory the ring's pixels can take, in bytes.
    size_t PeakRingBytes() const;

    /// Phase 9: keeps the frame when one is due.
    void Capture() override;

private:
    bool FrameDue();
    void KeepFrame(const Bitmap& screen);

    World& world_;
    ScreenRecorderDef def_;
    bool recording_ = false;
    double nextFrameTime_ = 0;  // unscaled seconds
    std::deque<std::vector<uint8_t>> ring_;
    std::shared_ptr<Bitmap> screen_;  // the read-back frame, reused while the screen keeps its size
    std::vector<int> columns_;        // per recorded column, the screen column its samples start at
};

}  // namespace engine
