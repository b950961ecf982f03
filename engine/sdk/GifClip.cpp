/*
 * Raises the shared stop flag first, then drops this clip's hold on the frames.
 */
#include "engine/sdk/GifClip.h"

namespace engine {

void GifClip::Dispose() {
    disposed_->store(true);
    frames_.reset();
}

}  // namespace engine
