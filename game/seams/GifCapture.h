#pragma once
// Stand-in until GIF capture lands: nothing is ever recorded, so there is no clip to dispose
// of, the recorder never runs, the clip player has nothing to play, and an export fails at
// once for want of a clip (the share panel goes back to its ready state).
#include <functional>
#include <string>

struct GifCapture {
    static void DisposeClip() {}
    static void StartRecording() {}
    static bool IsRecording() { return false; }
    static void StopRecordingAndKeepClip() {}
    static void PlayLatestClipLooping() {}
    /// Exports the kept clip and uploads it: `progress` (0..1) while exporting, `exported`
    /// when the file is written, `uploaded` once the host gave a link; `failed` when there is
    /// no clip or a step fails.
    static void ExportMyGif(const std::function<void(float)>& progress, const std::function<void()>& exported,
                            const std::function<void()>& uploaded, const std::function<void()>& failed) {
        (void)progress, (void)exported, (void)uploaded;
        failed();
    }
    /// Shares the uploaded link again through the platform's share sheet.
    static void ShareGifUrl() {}
};
