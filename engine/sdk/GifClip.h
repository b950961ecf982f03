#pragma once
// A recorded clip: frames of the game view at a reduced size, in the order they were shown.
// Shared by whoever plays or exports it; Dispose releases the clip's own hold on the frames,
// and a running export that still holds them finishes or stops with the frames kept alive
// (they are freed when the last holder lets go). Main thread, except the frames themselves,
// which are never changed after the recorder hands the clip over and so are read on workers.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// The pixels of one clip, RGBA bytes (R, G, B, A in memory order), rows top down.
struct ClipFrames {
    int width = 0;
    int height = 0;
    float secondsPerFrame = 0;
    std::vector<std::vector<uint8_t>> frames;  // each width × height × 4 bytes
};

class GifClip {
public:
    explicit GifClip(std::shared_ptr<const ClipFrames> frames) : frames_(std::move(frames)) {}

    /// The frames, or nullptr once disposed.
    std::shared_ptr<const ClipFrames> frames() const { return frames_; }
    int frameCount() const { return frames_ ? static_cast<int>(frames_->frames.size()) : 0; }
    bool IsDisposed() const { return disposed_->load(); }
    /// Lets go of the frames and tells every job working on them to stop. A second call does nothing.
    void Dispose();
    /// The flag Dispose raises, for worker jobs to poll.
    std::shared_ptr<const std::atomic<bool>> disposedFlag() const { return disposed_; }

private:
    std::shared_ptr<const ClipFrames> frames_;
    std::shared_ptr<std::atomic<bool>> disposed_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace engine
