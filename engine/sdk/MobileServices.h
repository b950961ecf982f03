#pragma once
// Local stand-in for the mobile-services package (its GIF recorder, exporter and uploader are
// ScreenRecorder, GifExporter and GifUploader): runtime
// initialisation, link sharing, which copies the text to the clipboard in place of a share
// sheet, and the store-review request, which is only recorded. Shared text may hold the
// product page address, a setting, so it is never logged.
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

struct SharedLink {
    std::string text;
    std::string subject;
    bool copiedToClipboard = false;  // false headless, where there is no clipboard
};

class MobileServices : public System {
public:
    bool IsInitialized() const { return initialised_; }
    /// Initialises the runtime at once; a second call does nothing.
    void Initialize();

    /// Shares `text`: copies it to the system clipboard when a window system is up, and
    /// records it either way. Plain data: nothing is run or opened.
    void ShareLink(const std::string& text, const std::string& subject);
    const std::vector<SharedLink>& sharedLinks() const { return shared_; }

    /// Records a request for the platform's store-review prompt.
    void RequestStoreReview();
    int storeReviewRequestCount() const { return reviewRequests_; }

private:
    bool initialised_ = false;
    std::vector<SharedLink> shared_;
    int reviewRequests_ = 0;
};

}  // namespace engine
