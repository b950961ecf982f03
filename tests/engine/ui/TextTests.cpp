// TrueType texts: rich-text tags, outline, gradient, inline sprites, measuring and caching.
#include "UiFixture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// Wraps a single Text object in a JSON array that BuildCanvas can take as its children. The fields
// are pasted in unchanged after the type, so they must be at least one JSON member, without braces
// and without a trailing comma.
std::string TextObject(const std::string& fields, Vec2 size = {1200, 400}) {
    return R"([{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [)" + std::to_string(size.x) +
           ", " + std::to_string(size.y) + R"(]}, {"type": "Text", )" + fields + "}]}]";
}

// Result of a pixel scan. With no match the means stay 0, which is also the screen centre, so
// check count before trusting a position.
struct Found {
    int count = 0;
    float meanX = 0, meanY = 0;
};

// Pixels of the last frame matching `pick`, with their mean position in canvas units.
template <class F>
Found Scan(const Bitmap& frame, F&& pick) {
    Found f;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            // Red sits in the lowest byte, then green, then blue; the top byte is ignored.
            uint32_t p = frame.PixelAt(x, y);
            if (!pick(int(p & 0xff), int((p >> 8) & 0xff), int((p >> 16) & 0xff))) continue;
            ++f.count;
            // Six canvas units per pixel, measured from the centre. In the 320×180 frame column
            // 100 gives (100 - 160) * 6 = -360, and row 60 gives (90 - 60) * 6 = 180, because rows
            // run down while canvas y runs up.
            f.meanX += (x - frame.width() / 2.f) * 6;
            f.meanY += (frame.height() / 2.f - y) * 6;
        }
    // The comma puts both divisions under the one condition, so an empty scan never divides by
    // zero.
    if (f.count) f.meanX /= f.count, f.meanY /= f.count;
    return f;
}

TEST_F(UiTest, RichTextDrawsColourOutlineAndInlineSprite) {
    BuildCanvas(TextObject(R"("text": "<color=#00FF00>██</color><sprite index=0>", "fontSize": 150,
        "alignment": "MiddleLeft", "outlineWidth": 12, "outlineColor": "#FF0000", "color": "#FFFFFF",
        "spriteSheet": "sprites/icons.json")"));
    Draw();
    // The thresholds accept only nearly pure colours, so blended edge pixels between glyph,
    // outline and background mostly drop out of the counts.
    Found green = Scan(*frame, [](int r, int g, int b) { return g > 200 && r < 60 && b < 60; });
    Found red = Scan(*frame, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; });
    Found blue = Scan(*frame, [](int r, int g, int b) { return b > 200 && r < 60 && g < 60; });
    EXPECT_GT(green.count, 100);
    EXPECT_GT(red.count, 40);   // the outline rims the glyphs
    EXPECT_GT(blue.count, 100);
    // The rect spans -600 to 600, so two blocks of about font size 150 that start at its left edge
    // have their centre well below -400.
    EXPECT_LT(green.meanX, -400);  // left-aligned in the 1200-unit rect
    EXPECT_GT(blue.meanX, green.meanX + 150);
    EXPECT_NEAR(green.meanY, 0, 60);  // vertically centred
}

TEST_F(UiTest, VertexGradientColoursEachCharacterFromTopToBottom) {
    BuildCanvas(TextObject(R"("text": "█", "fontSize": 300, "alignment": "MiddleCenter", "enableVertexGradient": true,
        "colorGradient": {"topLeft": "#FFFFFF", "topRight": "#FFFFFF", "bottomLeft": "#000000", "bottomRight": "#000000"})"));
    Draw();
    Found bright = Scan(*frame, [](int r, int, int) { return r > 200; });
    // The lower bound keeps out the black background, whose pixels would otherwise pull the mean
    // towards the screen centre.
    Found dim = Scan(*frame, [](int r, int, int) { return r > 20 && r < 80; });
    ASSERT_GT(bright.count, 0);
    ASSERT_GT(dim.count, 0);
    EXPECT_GT(bright.meanY, dim.meanY + 50);
}

TEST_F(UiTest, PreferredSizeFollowsTagsSpacingAndLines) {
    Object* root = BuildCanvas(TextObject(R"("text": "Hello", "fontSize": 40)"));
    auto* text = root->FindChild("Label")->GetComponent<Text>();
    // Later widths are compared with this one, so the test does not depend on the font's exact
    // metrics.
    float hello = text->preferredWidth();
    EXPECT_GT(hello, 60);
    struct Case {
        const char* text;
        float widthOverHello;
    } cases[] = {
        {"<size=50%>Hello</size>", 0.5f},
        {"<size=80>Hello</size>", 2},
        {"Hello\nHello", 1},
        {"HelloHello", 2},
        {"<b>Hello</b>", -1},  // unknown tags stay as text: wider
    };
    // A negative ratio marks a case with only a lower bound. Size 50% of 40 is 20, hence 0.5; size
    // 80 gives 2; two equal lines are as wide as one, because the widest line counts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text->SetText(c.text);
        if (c.widthOverHello > 0) EXPECT_NEAR(text->preferredWidth() / hello, c.widthOverHello, 0.08f);
        else EXPECT_GT(text->preferredWidth(), hello * 1.5f);
    }
    text->SetText("Hello");
    float oneLine = text->preferredHeight();
    text->SetText("<cspace=0.5em>Hello</cspace>");
    // Half an em at size 40 is 20 units, added after all five characters, the last included: 100
    // in total.
    EXPECT_NEAR(text->preferredWidth(), hello + 5 * 20, 1);
    text->SetText("Hello\nHello");
    EXPECT_NEAR(text->preferredHeight(), 2 * oneLine, 0.5f);
    // Wrapping at the rect's width: a long line becomes several.
    text->SetText("one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen");
    // The preferred width is that of the unwrapped line, so it may exceed the rect, while the
    // preferred height already counts the wrapped lines.
    EXPECT_GT(text->preferredWidth(), 1200);
    EXPECT_NEAR(text->preferredHeight(), 2 * oneLine, 0.5f);
}

TEST_F(UiTest, UnchangedTextRasterisesNothing) {
    Object* root = BuildCanvas(TextObject(R"("text": "Fight!", "fontSize": 60, "outlineWidth": 4)"));
    auto* text = root->FindChild("Label")->GetComponent<Text>();
    Draw();
    // The counter is a running total, so the later checks compare against this value.
    uint64_t first = ui->fonts().glyphsRasterised();
    EXPECT_GT(first, 0u);
    // Colour and alpha are applied when drawing, so the cached glyphs still serve.
    text->color = {1, 0, 0, 0.5f};
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(ui->fonts().glyphsRasterised(), first);
    text->SetText("Fight?");
    Draw();
    EXPECT_EQ(ui->fonts().glyphsRasterised(), first + 2);  // "?" plain and outlined
}

TEST_F(UiTest, ChineseTextComesFromTheCjkFallback) {
    BuildCanvas(TextObject(R"("text": "中文", "fontSize": 120, "alignment": "MiddleCenter")"));
    Draw();
    Found ink = Scan(*frame, [](int r, int g, int b) { return r > 128 && g > 128 && b > 128; });
    EXPECT_GT(ink.count, 80);
    EXPECT_NEAR(ink.meanX, 0, 60);
}

TEST_F(UiTest, RichTextParsesTagsAndKeepsUnknownOnesAsText) {
    auto items = ParseRichText("a<color=red>b</color><size=25%>c<voffset=0.5em>d</voffset></size><sprite=2><x>", 40, true);
    // Eight items: a, b, c, d, the sprite, then the unknown tag as its three characters. Known
    // tags produce no items themselves.
    ASSERT_EQ(items.size(), 8u);
    EXPECT_FALSE(items[0].color);
    EXPECT_EQ(*items[1].color, (Color{1, 0, 0, 1}));
    // 25% of the base size 40 is 10, and the nested offset of 0.5em is taken from that reduced
    // size, giving 5 and not 20.
    EXPECT_FLOAT_EQ(items[2].size, 10);
    EXPECT_FLOAT_EQ(items[3].voffset, 5);
    EXPECT_EQ(items[4].spriteIndex, 2);
    EXPECT_EQ(items[5].codepoint, uint32_t('<'));
    // With rich text off, the eleven characters of the tag and the x each become an item.
    EXPECT_EQ(ParseRichText("<color=red>x", 40, false).size(), 12u);
    // The byte 0xFF cannot occur in UTF-8, so it decodes to the replacement character instead of
    // being dropped.
    EXPECT_EQ(DecodeUtf8("中\xff"), (std::vector<uint32_t>{0x4E2D, 0xFFFD}));
}

TEST_F(UiTest, MissingFontIsLoggedWithItsFile) {
    Log::SetCapture(true);
    // Empties the capture first, so that the message found below can only come from the lookup.
    Log::TakeCaptured();
    EXPECT_FALSE(ui->fonts().Has("fonts/none.ttf"));
    EXPECT_NE(Log::TakeCaptured().find("fonts/none.ttf"), std::string::npos);
}

}  // namespace
