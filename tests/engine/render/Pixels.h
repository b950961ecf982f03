#pragma once
// Reading and checking pixels of a drawn frame; shared by the render and UI tests.
#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/render/Bitmap.h"

namespace rendertest {

struct Rgba {
    int r, g, b, a;
};

/// The pixel under a screen point (pixels, origin bottom-left) of a frame `height` pixels high.
inline Rgba PixelUnder(const engine::Bitmap& frame, engine::Vec2 screen) {
    uint32_t p = frame.PixelAt(static_cast<int>(screen.x), frame.height() - 1 - static_cast<int>(screen.y));
    return {int(p & 0xff), int((p >> 8) & 0xff), int((p >> 16) & 0xff), int(p >> 24)};
}

/// Channel values within a tolerance, for blended and anti-aliased pixels.
inline void ExpectRgb(const Rgba& got, int r, int g, int b, int tolerance = 10) {
    EXPECT_NEAR(got.r, r, tolerance);
    EXPECT_NEAR(got.g, g, tolerance);
    EXPECT_NEAR(got.b, b, tolerance);
}

}  // namespace rendertest
