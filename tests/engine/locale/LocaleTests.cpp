/*
 * Loads translation tables from CSV files and checks lookups, language switches, listeners and the
 * errors given for bad tables, then checks placeholder formatting and upper-casing separately. The
 * fixture reads small tables from the test data, while the content test points the asset root at
 * the game's own files. Problems show up in two ways: lookups and formatting carry on and write to
 * the log, whereas a table that can't be read throws ContentError. Log capture is switched on and
 * off through static calls, so the tests that turn it on also turn it off.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/locale/Format.h"
#include "engine/locale/Locale.h"
#include "engine/locale/TextCase.h"

using namespace engine;

namespace {
constexpr const char* kEnglish = "English (United States)";
constexpr const char* kChinese = "Chinese (Simplified)";

// Each search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(FIGHTER_TEST_DATA);
        // Capture starts before Load, so anything logged while reading the table is also seen by a
        // test that expects an empty log.
        Log::SetCapture(true);
        locale.Load();
    }
    void TearDown() override { Log::SetCapture(false); }
    Locale locale;
};
}  // namespace

TEST_F(LocaleTest, ReadsQuotedTextsInEveryLanguage) {
    EXPECT_EQ(locale.languages(), (std::vector<std::string>{kEnglish, kChinese}));
    EXPECT_EQ(locale.currentLanguage(), kEnglish);
    EXPECT_EQ(locale.Translate("tips/{0}"), "Tip {0}, of many");
    // The quotes around "again" are part of the text itself, so the reader must keep them while
    // removing those that enclose the field.
    EXPECT_EQ(locale.Translate("win text/quote"), "He said \"again\"");
    EXPECT_EQ(locale.Translate("help screen/Moves Help Text"), "Tap to strike.\nHold to block.");
    EXPECT_EQ(locale.Translate("menus/Settings"), "Settings");  // after a multi-line row and a blank line
    ASSERT_TRUE(locale.SetLanguage(kChinese));
    EXPECT_EQ(locale.Translate("menus/Play"), "开始");
    EXPECT_EQ(locale.Translate("help screen/Moves Help Text"), "点击出招。\n按住格挡。");
    EXPECT_EQ(Log::TakeCaptured(), "");
}

TEST_F(LocaleTest, AMissingTermGivesTheTermAndOneLogLine) {
    EXPECT_FALSE(locale.HasTerm("menus/Nothing"));
    EXPECT_EQ(locale.Translate("menus/Nothing"), "menus/Nothing");
    EXPECT_EQ(locale.Translate("menus/Nothing"), "menus/Nothing");
    // Taking the log also empties it, so the second count below sees only the lines written after
    // the language switch.
    std::string log = Log::TakeCaptured();
    EXPECT_EQ(Count(log, "no term 'menus/Nothing' in locale/terms.csv"), 1u) << log;

    locale.SetLanguage(kChinese);  // an empty cell shows the first language, also logged once
    EXPECT_EQ(locale.Translate("win text/quote"), "He said \"again\"");
    EXPECT_EQ(locale.Translate("win text/quote"), "He said \"again\"");
    log = Log::TakeCaptured();
    EXPECT_EQ(Count(log, "'win text/quote' has no Chinese (Simplified) text"), 1u) << log;
}

TEST_F(LocaleTest, ALanguageSwitchTellsEveryListener) {
    std::string shown = locale.Translate("menus/Play");
    int changes = 0, onceCalls = 0;
    auto text = locale.AddLanguageListener([&] { shown = locale.Translate("menus/Play"); });
    locale.AddLanguageListener([&] { ++changes; });
    Locale::ListenerId once = 0;
    // The listener removes itself while listeners are being called. It captures once by reference
    // because the id is known only after AddLanguageListener has returned.
    once = locale.AddLanguageListener([&] {
        ++onceCalls;
        locale.RemoveLanguageListener(once);
    });

    EXPECT_TRUE(locale.SetLanguage(kChinese));
    EXPECT_EQ(shown, "开始");
    // Choosing the current language succeeds without calling anyone, and an unknown one fails and
    // changes nothing. That is why changes is still 1 after three calls.
    EXPECT_TRUE(locale.SetLanguage(kChinese));  // no change, no calls
    EXPECT_FALSE(locale.SetLanguage("Klingon"));
    EXPECT_EQ(locale.currentLanguage(), kChinese);
    EXPECT_NE(Log::TakeCaptured().find("no language 'Klingon'"), std::string::npos);
    EXPECT_EQ(changes, 1);

    locale.RemoveLanguageListener(text);
    EXPECT_TRUE(locale.SetLanguage(kEnglish));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(shown, "开始");  // removed listeners hear nothing more
}

TEST_F(LocaleTest, ReloadingKeepsTheLanguageAndRefreshesTexts) {
    locale.SetLanguage(kChinese);
    int changes = 0;
    locale.AddLanguageListener([&] { ++changes; });
    locale.Load("locale/other.csv");  // its columns come in another order
    EXPECT_EQ(locale.currentLanguage(), kChinese);
    EXPECT_EQ(locale.Translate("menus/Play"), "开始!");
    // The language was set before the listener was added, so this one call comes from the reload,
    // which notifies although the language's name stays the same.
    EXPECT_EQ(changes, 1);
}

TEST_F(LocaleTest, ABadTableNamesFileAndLineAndKeepsTheOldOne) {
    struct Case {
        const char* file;
        // Only a part of the error text needs to match, so for the missing file it is enough that
        // the path is named.
        const char* message;
    };
    const Case cases[] = {
        {"locale/bad-fields.csv", "locale/bad-fields.csv: line 3: 4 fields, but the header has 3"},
        {"locale/bad-quote.csv", "locale/bad-quote.csv: line 3: a quoted field never ends"},
        {"locale/bad-after-quote.csv", "locale/bad-after-quote.csv: line 2: text after the closing quote"},
        {"locale/bad-twice.csv", "locale/bad-twice.csv: line 4: the term 'menus/Play' again (first on line 2)"},
        {"locale/bad-header.csv", "locale/bad-header.csv: line 1: the first row must be Term"},
        {"locale/bad-language.csv", "locale/bad-language.csv: line 1: language column 3 is empty or named twice"},
        {"locale/bad-cut.csv", "locale/bad-cut.csv: line 3: the last row has no line end"},
        {"locale/missing.csv", "locale/missing.csv"},
    };
    for (const auto& c : cases) {
        try {
            locale.Load(c.file);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The same Locale is used for all the cases, so this lookup shows after each failed load
        // that the earlier table is still in place.
        EXPECT_EQ(locale.Translate("tips/{0}"), "Tip {0}, of many") << c.file;
    }
}

TEST(LocaleContent, TheGamesTermsHaveEveryLanguage) {
    Assets::SetRoot(std::string(FIGHTER_SOURCE_DIR) + "/content");
    Locale locale;
    locale.Load();
    EXPECT_EQ(locale.languages(), (std::vector<std::string>{kEnglish, kChinese}));
    // Capture starts only after loading, so the empty log expected below speaks for the lookups.
    Log::SetCapture(true);
    for (const char* language : {kEnglish, kChinese}) {
        locale.SetLanguage(language);
        for (const char* term : {"menus/Play", "menus/Settings", "GIF sharing/Exporting"})
            EXPECT_NE(locale.Translate(term), term) << language;
    }
    // An empty cell would show the first language's text, which differs from the term and so
    // passes the check in the loop. Only the log line gives it away.
    EXPECT_EQ(Log::TakeCaptured(), "");  // no empty cell anywhere they were asked for
    Log::SetCapture(false);
}

TEST(Format, FillsNumberedPlaceholders) {
    Log::SetCapture(true);
    struct Case {
        std::string pattern;
        // The list refers to a temporary array that lives as long as the cases array. A Case
        // copied out of this test would be left with a dangling list.
        std::initializer_list<FormatArg> args;
        std::string expected;
        bool logged;
    };
    // Percentages are multiplied by 100 and then rounded: 0.125 is 12.5, which P0 shows as 13, and
    // 0.12345 shows as 12.3 with P1. An index without an argument, or a percent format on text,
    // leaves the placeholder as it is and logs. Braces that form no numbered placeholder are kept
    // silently.
    const Case cases[] = {
        {"tips/{0}", {7}, "tips/7", false},
        {"tutorial/step text {0} {1}", {5, 0}, "tutorial/step text 5 0", false},
        {"{0} / {1} <sprite index=2>", {12, 30}, "12 / 30 <sprite index=2>", false},
        {"{1}{0}{1}", {"x", "-"}, "-x-", false},
        {"{0}", {0.1f}, "0.1", false},
        {"{0}", {-2.5}, "-2.5", false},
        {"Upload progress: {0:P0}", {0.5f}, "Upload progress: 50 %", false},
        {"{0:P1}", {0.12345}, "12.3 %", false},
        {"{0:P0}", {0.125}, "13 %", false},
        {"{1}", {"only one"}, "{1}", true},
        {"{0:P0}", {"half"}, "{0:P0}", true},
        {"<color=#fff>{ {x} {0", {1}, "<color=#fff>{ {x} {0", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.pattern, c.args), c.expected) << c.pattern;
        EXPECT_EQ(!Log::TakeCaptured().empty(), c.logged) << c.pattern;
    }
    Log::SetCapture(false);
}

TEST(TextCase, UpperCasesEveryScript) {
    // The result can be longer than the input, as ß becomes SS. Bytes that aren't valid UTF-8 must
    // come through unchanged without stopping the letters around them from being converted.
    const std::pair<const char*, const char*> cases[] = {
        {"bullet time", "BULLET TIME"}, {"éclair à la crème", "ÉCLAIR À LA CRÈME"}, {"додзё", "ДОДЗЁ"},
        {"ωμέγα", "ΩΜΈΓΑ"},           {"straße", "STRASSE"},                   {"开始 go!", "开始 GO!"},
        {"ǆ", "Ǆ"},                   {"ｆｕｌｌ", "ＦＵＬＬ"},                {"\xff a \xe5\xbc", "\xff A \xe5\xbc"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ToUpper(in), out) << in;
}
