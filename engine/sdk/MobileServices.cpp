/*
 * Keeps the services' state in memory: an initialised flag, a list of shared links and a count of
 * review requests.
 */
#include "engine/sdk/MobileServices.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kLog = "MobileServices";
}

void MobileServices::Initialize() {
    if (initialised_) return;
    initialised_ = true;
    LogInfo(kLog, "runtime initialised");
}

void MobileServices::ShareLink(const std::string& text, const std::string& subject) {
    // The clipboard is tried only once SDL's video part is running; SDL returns 0 for success. The
    // link is recorded either way.
    bool copied = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
    shared_.push_back({text, subject, copied});
    LogInfo(kLog, copied ? "link copied to the clipboard" : "link shared (no clipboard here)");
}

void MobileServices::RequestStoreReview() {
    ++reviewRequests_;
    LogInfo(kLog, "store review requested (", reviewRequests_, " this run)");
}

}  // namespace engine
