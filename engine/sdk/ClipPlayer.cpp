/*
 * Turns elapsed unscaled time into a frame index and copies that frame's pixels into one reused
 * bitmap behind the image's sprite. Play resets the clock, Update picks the frame, and ShowFrame
 * does the copy only when the index changes. An empty clip_ means stopped; shownFrame_ is -1 until
 * a frame has been shown.
 */
#include "engine/sdk/ClipPlayer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace engine {

void ClipPlayer::Play(std::shared_ptr<GifClip> clip, float startDelaySeconds, bool loop) {
    if (!clip || clip->frameCount() == 0) {
        LogWarning("ClipPlayer", "no clip to play on ", object().Path());
        clip_.reset();
        return;
    }
    clip_ = std::move(clip);
    delay_ = std::max(0.f, startDelaySeconds);
    loop_ = loop;
    elapsed_ = 0;
    shownFrame_ = -1;
    // Without a delay the first frame appears within this call, not an Update later.
    if (delay_ == 0) Update();
}

void ClipPlayer::ShowSprite(const SpriteRef& sprite) {
    clip_.reset();
    shownFrame_ = -1;
    if (Image* image = TargetImage()) image->sprite = sprite;
}

void ClipPlayer::Update() {
    if (!clip_) return;
    std::shared_ptr<const ClipFrames> frames = clip_->frames();
    if (!frames || frames->frames.empty()) {  // disposed while playing
        ShowSprite({});
        return;
    }
    // Time stands still until the first frame is up, unless a delay has to be counted down, so a
    // clip without a delay starts exactly at frame 0.
    if (shownFrame_ >= 0 || delay_ > 0) elapsed_ += Time::unscaledDeltaTime();
    double playing = elapsed_ - delay_;
    if (playing < 0) return;
    int count = static_cast<int>(frames->frames.size());
    // At 0.1 s a frame, 0.72 s gives index 7; with 5 frames that is frame 2 when looping, else the
    // last, 4. The lower bound avoids dividing by zero.
    int index = static_cast<int>(std::floor(playing / std::max(1e-3f, frames->secondsPerFrame)));
    index = loop_ ? index % count : std::min(index, count - 1);
    if (index != shownFrame_) ShowFrame(*frames, index);
}

void ClipPlayer::ShowFrame(const ClipFrames& frames, int index) {
    if (!bitmap_ || bitmap_->width() != frames.width || bitmap_->height() != frames.height) {
        bitmap_ = Bitmap::Create(frames.width, frames.height);
        // shownFrame_ is left unchanged here, so the next Update tries again.
        if (!bitmap_) return;
        sprite_ = std::make_shared<Sprite>();
        sprite_->name = "clip";
        sprite_->bitmap = bitmap_;
        sprite_->rect = {0, 0, frames.width, frames.height};
    }
    SDL_Surface* s = bitmap_->surface();
    const uint8_t* from = frames.frames[static_cast<size_t>(index)].data();
    size_t row = static_cast<size_t>(frames.width) * 4;
    // Copied row by row because the surface's pitch can be wider than width * 4 bytes.
    for (int y = 0; y < frames.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, from + y * row, row);
    bitmap_->MarkChanged();
    shownFrame_ = index;
    if (Image* image = TargetImage(); image && image->sprite.Get() != sprite_.get()) image->sprite = SpriteRef(sprite_);
}

Image* ClipPlayer::TargetImage() {
    Image* image = object().GetComponent<Image>();
    if (!image) LogError("ClipPlayer", object().Path(), " has no Image to show the clip on");
    return image;
}

void RegisterSdkTypes() { TypeRegistry::Register<ClipPlayer>("ClipPlayer"); }

}  // namespace engine
