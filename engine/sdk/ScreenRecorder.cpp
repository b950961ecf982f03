#include "engine/sdk/ScreenRecorder.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
constexpr const char* kLog = "Recorder";

bool IsValid(const ScreenRecorderDef& def) {
    return def.width >= 1 && def.height >= 1 && def.framesPerSecond > 0 && def.lengthSeconds > 0;
}

/// The first of the two screen pixels sampled for recorded pixel `i` of `count` across `size`:
/// the pair at the middle of the cell it covers.
int SampleStart(int i, int count, int size) {
    int middle = static_cast<int>((static_cast<int64_t>(i) * 2 + 1) * size / (2 * count));
    return std::clamp(middle - 1 + (size < 2), 0, std::max(0, size - 2));
}
}  // namespace

ScreenRecorder::ScreenRecorder(World& world, ScreenRecorderDef def) : world_(world), def_(def) {
    if (!IsValid(def)) {
        LogError(kLog, "recorder size ", def.width, "x", def.height, " at ", def.framesPerSecond, " fps for ",
                 def.lengthSeconds, " s is not usable (sides at least 1, rate and length above 0); using the defaults");
        def_ = {};
    }
}

size_t ScreenRecorder::PeakRingBytes() const {
    size_t frames = static_cast<size_t>(std::max(1.f, def_.framesPerSecond * def_.lengthSeconds));
    return frames * static_cast<size_t>(def_.width) * static_cast<size_t>(def_.height) * 4;
}

void ScreenRecorder::StartRecording() {
    if (recording_) LogInfo(kLog, "a new recording replaces the running one");
    ring_.clear();
    recording_ = true;
    nextFrameTime_ = Time::unscaledTime();
}

std::shared_ptr<GifClip> ScreenRecorder::StopRecording() {
    if (!recording_) return nullptr;
    recording_ = false;
    if (ring_.empty()) {
        LogInfo(kLog, "recording stopped with no frame kept");
        return nullptr;
    }
    auto frames = std::make_shared<ClipFrames>();
    frames->width = def_.width;
    frames->height = def_.height;
    frames->secondsPerFrame = 1.f / def_.framesPerSecond;
    frames->frames.assign(std::make_move_iterator(ring_.begin()), std::make_move_iterator(ring_.end()));
    ring_.clear();
    LogInfo(kLog, "recording stopped: ", frames->frames.size(), " frames of ", def_.width, "x", def_.height);
    return std::make_shared<GifClip>(std::move(frames));
}

void ScreenRecorder::Capture() {
    if (!recording_ || !FrameDue()) return;
    RenderSystem* render = world_.GetSystem<RenderSystem>();
    if (!render) return;
    // Headless the render phase did not run: this frame is drawn only because it is recorded.
    if (render->lastDrawnFrame() != Time::frameCount() && !render->DrawFrame()) return;
    if (render->ReadPixels(screen_)) KeepFrame(*screen_);
}

bool ScreenRecorder::FrameDue() {
    double now = Time::unscaledTime();
    if (now < nextFrameTime_) return false;
    double period = 1.0 / def_.framesPerSecond;
    nextFrameTime_ += period;
    // After a stall, take the next frame a period from now rather than a burst of catch-up frames.
    if (nextFrameTime_ <= now) nextFrameTime_ = now + period;
    return true;
}

void ScreenRecorder::KeepFrame(const Bitmap& screen) {
    size_t maxFrames = PeakRingBytes() / (static_cast<size_t>(def_.width) * def_.height * 4);
    std::vector<uint8_t> frame;
    if (ring_.size() >= maxFrames) {  // reuse the oldest frame's buffer
        frame = std::move(ring_.front());
        ring_.pop_front();
    }
    frame.resize(static_cast<size_t>(def_.width) * def_.height * 4);
    const SDL_Surface* s = screen.surface();
    const auto* pixels = static_cast<const uint8_t*>(s->pixels);
    columns_.resize(static_cast<size_t>(def_.width));
    for (int x = 0; x < def_.width; ++x) columns_[x] = SampleStart(x, def_.width, s->w);
    // Each recorded pixel is the mean of a 2×2 block at the middle of the screen cell it stands
    // for: smoother than one sample, and a quarter of the reads of averaging the whole cell
    // (the capture runs inside a frame). A screen one pixel across samples its one pixel twice.
    size_t nextColumn = s->w > 1 ? 4 : 0;
    size_t nextRow = s->h > 1 ? static_cast<size_t>(s->pitch) : 0;
    uint8_t* out = frame.data();
    for (int y = 0; y < def_.height; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(SampleStart(y, def_.height, s->h)) * s->pitch;
        for (int x = 0; x < def_.width; ++x) {
            const uint8_t* p = row + static_cast<size_t>(columns_[x]) * 4;
            for (int c = 0; c < 4; ++c)
                *out++ = static_cast<uint8_t>((p[c] + p[c + nextColumn] + p[c + nextRow] + p[c + nextRow + nextColumn] + 2) / 4);
        }
    }
    ring_.push_back(std::move(frame));
}

}  // namespace engine
