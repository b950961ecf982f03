#pragma once
// Stand-in until GIF capture lands: nothing is ever recorded, so there is no clip to dispose
// of, the recorder never runs and the clip player has nothing to play.
struct GifCapture {
    static void DisposeClip() {}
    static void StartRecording() {}
    static bool IsRecording() { return false; }
    static void StopRecordingAndKeepClip() {}
    static void PlayLatestClipLooping() {}
};
