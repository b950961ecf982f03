#pragma once
// Tunables of the UI toolkit, each with its unit and reason.

namespace engine::uiconfig {

/// The canvas size the screens are authored in (canvas units); scaled to the window.
constexpr float kReferenceWidth = 1920;
constexpr float kReferenceHeight = 1080;
/// Screen pixels a pressed pointer moves before a drag begins (and a click is no longer possible
/// on a drag handler such as a scroll rect).
constexpr float kDragThresholdPixels = 10;
/// Side of one glyph atlas page in pixels.
constexpr int kGlyphAtlasSize = 1024;
/// Smallest font raster size in pixels: smaller glyphs are unreadable and hint badly.
constexpr int kMinFontPixels = 4;
/// Scroll rects: the speed (canvas units/s) below which inertia stops.
constexpr float kScrollStopSpeed = 1;
/// Fonts by name. Latin text uses the first; glyphs it lacks (Chinese) come from the fallback.
constexpr const char* kDefaultFont = "DejaVu Sans";
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkFontBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
/// Face of the collection that holds Simplified Chinese ("Noto Sans CJK SC").
constexpr int kCjkFaceIndex = 2;

}  // namespace engine::uiconfig
