/*
 * Turns a clip's RGBA frames into an animated GIF through giflib. EncodeGif checks the frame
 * sizes, opens a GifWriter on a temporary file beside the target, writes the header once, then
 * quantises and writes one frame at a time. GifWriter holds the giflib handle and reports its
 * first failure through the caller's error string. Start must come before PutFrame, and Close must
 * succeed before the temporary file is renamed; after a failure or a stop it is removed instead.
 */
#include "engine/sdk/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {
// Browsers show any delay under 2 centiseconds as 10, so shorter frames would play slower.
constexpr int kMinDelayCentiseconds = 2;

// Owns the giflib handle from opening to Close. The error string belongs to the caller and must
// outlive the writer, because closing in the destructor may still write to it. The pixel buffers
// are members so that their memory is reused from frame to frame.
class GifWriter {
public:
    GifWriter(const std::string& path, std::string& error) : path_(path), error_(error) {
        int code = 0;
        // False lets giflib overwrite a file already at this path, such as a leftover partial one.
        gif_ = EGifOpenFileName(path.c_str(), false, &code);
        if (!gif_) Fail(code);
    }
    ~GifWriter() { Close(); }
    bool ok() const { return gif_ && !failed_; }

    bool Start(int width, int height, int loopCount) {
        // The loop count and the frame delays are extension blocks, which belong to GIF89.
        EGifSetGifVersion(gif_, true);
        // No global palette is given, because PutFrame attaches one to each image.
        if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) return Fail(gif_->Error);
        // The NETSCAPE2.0 application block is how every decoder reads a loop count.
        unsigned char loop[3] = {1, static_cast<unsigned char>(loopCount & 0xff),
                                 static_cast<unsigned char>((loopCount >> 8) & 0xff)};
        // The count goes out low byte first: 300 is sent as 44, 1 after the leading 1.
        if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR || EGifPutExtensionBlock(gif_, 3, loop) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif_) == GIF_ERROR)
            return Fail(gif_->Error);
        return true;
    }

    bool PutFrame(const std::vector<uint8_t>& rgba, int width, int height, int paletteSize, int delayCentiseconds) {
        size_t n = static_cast<size_t>(width) * height;
        red_.resize(n), green_.resize(n), blue_.resize(n), indexes_.resize(n);
        // The quantiser takes separate colour planes, so the pixels are split here and alpha is
        // dropped.
        for (size_t i = 0; i < n; ++i) red_[i] = rgba[i * 4], green_[i] = rgba[i * 4 + 1], blue_[i] = rgba[i * 4 + 2];
        std::vector<GifColorType> colours(static_cast<size_t>(paletteSize), GifColorType{0, 0, 0});
        int used = paletteSize;  // the quantiser may use fewer; the palette keeps its power-of-two size
        if (GifQuantizeBuffer(width, height, &used, red_.data(), green_.data(), blue_.data(), indexes_.data(),
                              colours.data()) == GIF_ERROR)
            return Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
        // giflib refuses a map whose size is not a power of two, so paletteSize is passed here and
        // not the count in used.
        ColorMapObject* palette = GifMakeMapObject(paletteSize, colours.data());
        if (!palette) return Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
        GraphicsControlBlock timing{DISPOSAL_UNSPECIFIED, false, delayCentiseconds, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&timing, extension);
        bool written = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR &&
                       EGifPutImageDesc(gif_, 0, 0, width, height, false, palette) != GIF_ERROR;
        for (int y = 0; written && y < height; ++y)
            written = EGifPutLine(gif_, indexes_.data() + static_cast<size_t>(y) * width, width) != GIF_ERROR;
        // Freed whether or not the writes worked; giflib keeps its own copy of the map.
        GifFreeMapObject(palette);
        return written || Fail(gif_->Error);
    }

    bool Close() {
        if (!gif_) return false;
        int code = 0;
        bool closed = EGifCloseFile(gif_, &code) != GIF_ERROR;
        // Cleared whatever the outcome, so the destructor's later call finds nothing to close.
        gif_ = nullptr;
        return closed || Fail(code);
    }

private:
    // Keeps the text of the first failure, since a later one, such as closing after a failed
    // write, would hide the cause. The false result lets callers return it directly.
    bool Fail(int code) {
        if (!failed_) error_ = "cannot write the GIF file " + path_ + ": " + (GifErrorString(code) ? GifErrorString(code) : "unknown error");
        failed_ = true;
        return false;
    }
    std::string path_;
    std::string& error_;
    GifFileType* gif_ = nullptr;
    bool failed_ = false;
    std::vector<GifByteType> red_, green_, blue_, indexes_;
};
}  // namespace

int GifPaletteSize(int quality) {
    // Eight bits are scaled by quality and rounded up: 12 gives 0.96, so 1 bit and 2 colours; 13
    // gives 1.04, so 2 bits and 4 colours.
    int bits = static_cast<int>(std::ceil(std::clamp(quality, 1, 100) * 8 / 100.0));
    return 1 << std::clamp(bits, 1, 8);
}

bool EncodeGif(const ClipFrames& frames, const std::string& path, const GifEncodeOptions& options,
               const std::function<void(int)>& frameDone, const std::function<bool()>& shouldStop, std::string& error) {
    // PutFrame indexes the pixels without a bounds check, so a frame of any other size must be
    // refused before writing starts.
    size_t frameBytes = static_cast<size_t>(frames.width) * frames.height * 4;
    if (frames.frames.empty() || frames.width < 1 || frames.height < 1 ||
        std::any_of(frames.frames.begin(), frames.frames.end(), [&](const auto& f) { return f.size() != frameBytes; })) {
        error = "cannot write the GIF file " + path + ": the clip has no frames of its size";
        return false;
    }
    std::string partial = path + ".part";
    // Rounded to whole centiseconds: 1/30 s becomes 3, while 0.01 s gives 1 and is raised to 2.
    int delay = std::max(kMinDelayCentiseconds, static_cast<int>(std::lround(frames.secondsPerFrame * 100)));
    int paletteSize = GifPaletteSize(options.quality);
    bool written = false;
    {
        GifWriter writer(partial, error);
        // The loop count has to fit the two bytes Start writes, so 70000 becomes 65535.
        written = writer.ok() && writer.Start(frames.width, frames.height, std::clamp(options.loopCount, 0, 0xffff));
        for (size_t i = 0; written && i < frames.frames.size(); ++i) {
            if (shouldStop && shouldStop()) {
                error = "the export of " + path + " was stopped";
                written = false;
                break;
            }
            written = writer.PutFrame(frames.frames[i], frames.width, frames.height, paletteSize, delay);
            if (written && frameDone) frameDone(static_cast<int>(i + 1));
        }
        // Close stands first so that it runs even after a failed or stopped frame. Its own result
        // counts too, because closing writes the end of the file.
        written = writer.Close() && written;
    }
    std::error_code ec;
    if (written) {
        // An earlier file at the final path stays untouched until this rename.
        std::filesystem::rename(partial, path, ec);
        if (!ec) return true;
        error = "cannot move the GIF file into place at " + path + ": " + ec.message();
    }
    std::filesystem::remove(partial, ec);
    return false;
}

}  // namespace engine
