#pragma once
// Rich-text markup: <color=#RRGGBB[AA]|name>, <size=N|N%|+N|-N>, <voffset=N[em]>,
// <cspace=N[em]> with their closing tags, and <sprite index=N> (or <sprite=N>). Sizes and offsets
// are canvas units (em: of the current size). A tag that is not one of these stays as text.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct RichItem {
    uint32_t codepoint = 0;  // 0 for a sprite
    int spriteIndex = -1;    // >= 0 for an inline sprite
    float size = 0;          // canvas units
    std::optional<Color> color;
    float voffset = 0;       // canvas units up
    float cspace = 0;        // extra advance, canvas units
};

/// Splits UTF-8 `text` into items; with `rich` off every character is literal.
std::vector<RichItem> ParseRichText(std::string_view text, float baseSize, bool rich);
/// Decodes UTF-8 into code points (invalid bytes become U+FFFD).
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
