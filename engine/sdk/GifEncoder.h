#pragma once
// Writes a clip's frames as an animated GIF with giflib: each frame quantised to its own
// palette (quality picks the palette size), the frame time as each image's delay, and a loop
// count (0 loops for ever). The file appears whole or not at all: it is written beside its
// final name and renamed when complete. Any thread.
#include <functional>
#include <string>

#include "engine/sdk/GifClip.h"

namespace engine {

struct GifEncodeOptions {
    int loopCount = 0;  // 0: for ever
    int quality = 80;   // 1..100; 100 gives 256 colours a frame, 80 gives 128, 50 gives 16
};

/// Colours in each frame's palette for `quality` (clamped to 1..100): a power of two, 2..256.
int GifPaletteSize(int quality);

/// Encodes `frames` into `path`. `frameDone(count)` runs after each frame; `shouldStop()` is
/// asked before each frame, and a true answer abandons the file. False with `error` set
/// (naming the file) when nothing was written.
bool EncodeGif(const ClipFrames& frames, const std::string& path, const GifEncodeOptions& options,
               const std::function<void(int)>& frameDone, const std::function<bool()>& shouldStop, std::string& error);

}  // namespace engine
