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

/// The source span [first, last) that destination cell `i` of `count` covers in `size` pixels.
std::pair<int, int> Span(int i, int count, int size) {
    int first = static_cast<int>(static_cast<int64_t>(i) * size / count);
    int last = static_cast<int>(static_cast<int64_t>(i + 1) * size / count);
    return {first, std::max(last, first + 1)};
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
    if (auto screen = render->ReadPixels()) KeepFrame(*screen);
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
    // Each recorded pixel is the mean of the screen pixels it covers, so thin lines stay visible.
    uint8_t* out = frame.data();
    for (int y = 0; y < def_.height; ++y) {
        auto [y0, y1] = Span(y, def_.height, s->h);
        for (int x = 0; x < def_.width; ++x) {
            auto [x0, x1] = Span(x, def_.width, s->w);
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = pixels + static_cast<size_t>(sy) * s->pitch + static_cast<size_t>(x0) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            uint32_t n = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c) *out++ = static_cast<uint8_t>(sum[c] / n);
        }
    }
    ring_.push_back(std::move(frame));
}

}  // namespace engine
