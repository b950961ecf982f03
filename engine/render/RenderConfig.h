#pragma once
// Tunables of the render module, each with its unit and reason.

namespace engine::renderconfig {

/// Smallest window in screen points: below this the 1920×1080 UI becomes unreadable.
constexpr int kMinWindowWidth = 640;
constexpr int kMinWindowHeight = 360;
/// Render-target size in pixels when there is no window (headless screenshots, the AI's screen edges).
constexpr int kDefaultScreenWidth = 1280;
constexpr int kDefaultScreenHeight = 720;
/// Bitmap pixels per world unit for a sprite file that does not say otherwise.
constexpr float kDefaultPixelsPerUnit = 100;
/// Largest rasterScale a sprite sheet may ask for: an SVG drawn at 16 times its size already
/// fills a texture bigger than any screen, and the bitmap's memory grows with the square.
constexpr float kMaxRasterScale = 16;
/// Side in pixels of the generated "builtin/square" and "builtin/circle" bitmaps (one world unit).
constexpr int kBuiltinSpriteSize = 64;
/// Alpha (0..255) from which a bitmap pixel counts as inside a mask shape.
constexpr int kMaskAlphaCutoff = 128;
/// A miter join longer than this many half-widths is cut to this, so sharp turns do not spike.
constexpr float kMiterLimit = 3;
/// Longest piece of a thick line drawn as one quad, in pixels: the software rasteriser's cost
/// grows with each triangle's bounding box.
constexpr float kLinePiecePixels = 32;
/// A sprite turned less than this many degrees off a quarter turn is drawn at the quarter turn:
/// SDL copies those without resampling, and the difference is below a pixel for any on-screen size.
constexpr double kAngleSnapDegrees = 0.01;
/// Segments of a debug wire circle.
constexpr int kWireCircleSegments = 32;
/// Particles a system keeps at the most unless it says otherwise.
constexpr int kDefaultMaxParticles = 1000;
/// Gravity of particles with gravityModifier 1, world units per second squared (downwards).
constexpr float kParticleGravity = 9.81f;
/// Textures whose bitmap is gone are dropped every this many frames.
constexpr int kTexturePurgeFrames = 300;

}  // namespace engine::renderconfig
