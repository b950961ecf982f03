#pragma once
// Uploads a GIF file to the GIF-hosting service: one multipart POST with libcurl on a worker
// thread, with a time limit. The service answers with JSON holding the link ({"url": "..."}).
// Progress (0..1), the link, or an error text reach the caller on the main thread, in the
// Input phase.
//
// Safety: the API key is a Secret; it goes only into the request body, and every error text
// has it scrubbed out. The endpoint must be https (plain http only to this machine, for local
// test servers). The returned link is outside input: it is accepted only as an https address on
// the expected host, without user or password, within kMaxLinkLength characters, and is only
// ever handed on as text.
#include <functional>
#include <string>

#include "engine/settings/Secret.h"
#include "engine/sdk/ServiceSystem.h"
#include "engine/sdk/WorkerThreads.h"

namespace engine {

struct GifUploadParameters {
    std::string localImagePath;   // the file to send
    std::string sourceImageUrl;   // empty: none
    bool isHidden = false;
    std::string tags;             // comma-separated
    std::string sourcePostUrl;    // the page the clip comes from
};

struct GifUploadDef {
    std::string endpoint;    // the service's upload address
    std::string linkHost;    // the host a returned link must be on; empty: the endpoint's host
    std::string userName;
    Secret apiKey;
    GifUploadParameters parameters;
    long timeoutSeconds = 30;
};

struct GifUploadCallbacks {
    std::function<void(float progress)> progress;
    std::function<void(const std::string& url)> completed;
    std::function<void(const std::string& error)> failed;
};

class GifUploader : public ServiceSystem {
public:
    /// Longest link accepted from the service.
    static constexpr size_t kMaxLinkLength = 512;

    /// Starts the upload. A bad endpoint or a missing file fails (on the next Input phase) and
    /// sends nothing.
    void UploadGif(GifUploadDef def, GifUploadCallbacks callbacks);
    int runningCount() const { return workers_.runningCount(); }

    /// The link when `url` is an https address on `host` (no user or password) within the
    /// length limit; else empty with `why` saying what is wrong (without quoting the link).
    static std::string CheckLink(const std::string& url, const std::string& host, std::string& why);

private:
    WorkerThreads workers_;  // a member, so its jobs end before the base's queue they post to goes
};

}  // namespace engine
