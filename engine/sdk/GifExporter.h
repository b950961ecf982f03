#pragma once
// Exports clips as GIF files into the data folder, each on a worker thread. Progress (0..1,
// once a frame), completion (with the file's path) and failure (with a message) reach the
// caller on the main thread, in the Input phase. The job holds the clip's frames itself, so a
// clip disposed mid-export stays readable; the job sees the dispose and stops, reporting a
// failure, and the unfinished file is removed.
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/GifClip.h"
#include "engine/sdk/GifEncoder.h"
#include "engine/sdk/ServiceSystem.h"
#include "engine/sdk/WorkerThreads.h"

namespace engine {

struct GifExportDef {
    std::string fileName;  // letters, digits, "_" and "-" only; ".gif" is added
    GifEncodeOptions encoding;
    WorkerThreads::Priority priority = WorkerThreads::Priority::Normal;
};

struct GifExportCallbacks {
    std::function<void(const std::shared_ptr<GifClip>&, float progress)> progress;
    std::function<void(const std::shared_ptr<GifClip>&, const std::string& path)> completed;
    std::function<void(const std::shared_ptr<GifClip>&, const std::string& error)> failed;
};

class GifExporter : public ServiceSystem {
public:
    /// Files go into `outputDir` (the working folder when empty).
    explicit GifExporter(std::string outputDir) : outputDir_(std::move(outputDir)) {}

    /// Starts exporting `clip`. A missing or disposed clip, or a file name that is not a plain
    /// name, fails (on the next Input phase, like any other failure) and starts nothing.
    void ExportGif(const std::shared_ptr<GifClip>& clip, const GifExportDef& def, GifExportCallbacks callbacks);
    /// Exports running on workers now.
    int runningCount() const { return workers_.runningCount(); }
    const std::string& outputDir() const { return outputDir_; }

private:
    std::string outputDir_;
    WorkerThreads workers_;  // a member, so its jobs end before the base's queue they post to goes
};

}  // namespace engine
