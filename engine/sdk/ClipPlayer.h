#pragma once
// Plays a recorded clip on the UI image of its own object, frame by frame on unscaled time
// (a replay on a paused or slowed game still plays at its recorded speed). The image shows the
// clip through a sprite over one bitmap, rewritten only when the frame changes. A clip
// disposed while playing stops the player and leaves the image without a sprite.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/sdk/GifClip.h"

namespace engine {

class Bitmap;
class Image;

class ClipPlayer : public Component {
public:
    /// Plays `clip` from its first frame after `startDelaySeconds`, again and again when `loop`,
    /// else holding its last frame. A missing or disposed clip stops the player instead.
    void Play(std::shared_ptr<GifClip> clip, float startDelaySeconds, bool loop);
    /// Stops and shows `sprite` (none: the image's plain colour).
    void ShowSprite(const SpriteRef& sprite);
    bool IsPlaying() const { return clip_ != nullptr; }
    /// Index of the frame on show, -1 before the first.
    int shownFrame() const { return shownFrame_; }
    const std::shared_ptr<GifClip>& clip() const { return clip_; }

    void Update() override;

private:
    void ShowFrame(const ClipFrames& frames, int index);
    Image* TargetImage();

    std::shared_ptr<GifClip> clip_;
    float delay_ = 0;
    bool loop_ = false;
    double elapsed_ = 0;  // unscaled seconds since Play
    int shownFrame_ = -1;
    std::shared_ptr<Bitmap> bitmap_;
    std::shared_ptr<Sprite> sprite_;
};

/// Registers the service stand-ins' authored components (ClipPlayer).
void RegisterSdkTypes();

}  // namespace engine
