/*
 * Checks an export request on the calling thread, then encodes the clip in a worker job. Requests
 * refused at the start report through Raise, while the job posts progress and its outcome to the
 * queue, so no callback runs inside ExportGif or on the worker. The job shares the clip's frames
 * and its stop flag, which EncodeGif polls between frames.
 */
#include "engine/sdk/GifExporter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kLog = "GifExport";

// With dots and slashes refused, the name cannot lead out of the output folder. The unsigned char
// parameter keeps isalnum defined for bytes above 127.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}
}  // namespace

void GifExporter::ExportGif(const std::shared_ptr<GifClip>& clip, const GifExportDef& def, GifExportCallbacks callbacks) {
    // Runs only before callbacks is moved into the job, so holding it by reference works; the
    // raised call runs later and takes its own copies.
    auto fail = [this, clip, &callbacks](std::string error) {
        LogError(kLog, error);
        Raise([clip, failed = callbacks.failed, error] {
            if (failed) failed(clip, error);
        });
    };
    if (!IsPlainFileName(def.fileName)) return fail("the GIF file name '" + def.fileName + "' is not a plain name (letters, digits, _ and -)");
    std::shared_ptr<const ClipFrames> frames = clip ? clip->frames() : nullptr;
    if (!frames || frames->frames.empty()) return fail("there is no clip to export (none recorded, or it was disposed)");
    std::string path = (std::filesystem::path(outputDir_) / (def.fileName + ".gif")).string();
    auto disposed = clip->disposedFlag();
    LogInfo(kLog, "exporting ", frames->frames.size(), " frames to ", path);
    workers_.Run(
        [this, clip, frames, disposed, path, options = def.encoding, callbacks = std::move(callbacks)] {
            float count = static_cast<float>(frames->frames.size());
            auto frameDone = [&](int done) {
                // count is a float, so this is not integer division: 3 of 12 frames gives 0.25.
                queue_.Post([clip, progress = callbacks.progress, share = done / count] {
                    if (progress) progress(clip, share);
                });
            };
            std::string error;
            bool ok = EncodeGif(*frames, path, options, frameDone, [&] { return disposed->load(); }, error);
            if (ok)
                queue_.Post([clip, completed = callbacks.completed, path] {
                    if (completed) completed(clip, path);
                });
            else
                queue_.Post([clip, failed = callbacks.failed, error] {
                    LogError(kLog, error);
                    if (failed) failed(clip, error);
                });
        },
        def.priority);
}

}  // namespace engine
