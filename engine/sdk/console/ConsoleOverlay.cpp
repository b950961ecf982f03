#include "engine/sdk/console/ConsoleOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Painter.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/sdk/console/Console.h"

namespace engine {
namespace {
constexpr Color kPanel{0.03f, 0.05f, 0.08f, 0.85f};
constexpr Color kInputRow{0.1f, 0.13f, 0.18f, 0.95f};
constexpr Color kOutputText{0.8f, 0.85f, 0.9f, 1};
constexpr Color kTypedText{1, 1, 1, 1};
constexpr Color kCaret{1, 0.8f, 0.2f, 1};
constexpr float kInputRowHeight = 1.6f;  // of the text size
constexpr float kCaretInset = 0.2f;      // of the input row, above and below

/// The newest lines that can fit `rows` rows, oldest first, one a line.
std::string LatestLines(const std::deque<std::string>& lines, size_t rows) {
    std::string out;
    for (size_t i = lines.size() - std::min(rows, lines.size()); i < lines.size(); ++i) {
        if (!out.empty()) out += '\n';
        out += lines[i];
    }
    return out;
}

/// The line with its spaces made no-break spaces, which look the same but count in the
/// measured width even at the end, so the caret moves as a space is typed.
std::string WithHardSpaces(const std::string& line) {
    std::string out;
    for (char c : line) out += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
    return out;
}
}  // namespace

void ConsoleOverlay::Draw(Painter& painter) {
    if (!console_.IsOverlayVisible()) return;
    Vec2 screen = painter.size();
    float textSize = ScreenTextPixels(screen);
    float pad = std::round(textSize * 0.5f);
    PixelBox panel{{0, 0}, {screen.x, std::round(screen.y * sdkconfig::kConsolePanelHeight)}};
    PixelBox inputRow{{0, panel.max.y - std::round(textSize * kInputRowHeight)}, panel.max};
    FillBox(painter, panel, kPanel);
    FillBox(painter, inputRow, kInputRow);

    PixelBox output{{pad, pad}, {screen.x - pad, inputRow.min.y - pad}};
    // A line is at least one text size tall, so this many lines always fill the box; longer
    // history would only be clipped away.
    auto rows = static_cast<size_t>(std::max(1.f, std::ceil(output.size().y / textSize)));
    output_.Draw(painter, LatestLines(console_.overlayLines(), rows), output,
                 {textSize, kOutputText, TextAnchor::LowerLeft, true});

    PixelBox typed{{pad, inputRow.min.y}, {screen.x - pad, inputRow.max.y}};
    float width = input_.Draw(painter, "> " + WithHardSpaces(console_.editLine()), typed,
                              {textSize, kTypedText, TextAnchor::MiddleLeft});
    float inset = inputRow.size().y * kCaretInset, caretX = typed.min.x + width + 1;
    FillBox(painter, {{caretX, inputRow.min.y + inset}, {caretX + std::max(2.f, std::round(textSize * 0.1f)), inputRow.max.y - inset}},
            kCaret);
}

}  // namespace engine
