/*
 * Turns marked-up UTF-8 text into a flat list of items, one per code point or inline sprite, each
 * carrying the size, offset and spacing in force where it stands. ParseRichText walks the string
 * from one angle bracket to the next: the text between goes through DecodeUtf8, and what the
 * brackets enclose goes to ApplyTag. The two share a Style, whose stacks hold the open tags, so a
 * closing tag brings back the value before it. A tag ApplyTag refuses is put back as literal text,
 * brackets included.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};
constexpr NamedColor kColors[] = {{"black", {0, 0, 0, 1}},      {"blue", {0, 0, 1, 1}},
                                  {"green", {0, 0.5f, 0, 1}},   {"orange", {1, 0.5f, 0, 1}},
                                  {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"red", {1, 0, 0, 1}},
                                  {"white", {1, 1, 1, 1}},      {"yellow", {1, 1, 0, 1}}};

// Removes one pair of matching quotes. The length check keeps a lone quote character from counting
// as both ends of a pair.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Succeeds only if the whole string is a number, so "12x" and "" give nullopt. The leading plus is
// dropped first because from_chars does not accept one.
std::optional<float> Number(std::string_view v) {
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    float out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return out;
}

std::optional<Color> ParseColor(std::string_view v) {
    v = Unquote(v);
    for (const auto& c : kColors)
        if (c.name == v) return c.color;
    if (v.empty() || v.front() != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    // Each pass reads two hex digits after the '#': three passes for seven characters, four for
    // nine. Without the last pair, alpha keeps its initial 1.
    for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        int byte = 0;
        auto [end, ec] = std::from_chars(v.data() + 1 + i * 2, v.data() + 3 + i * 2, byte, 16);
        // from_chars stops quietly at the first bad digit, so the end check is what rejects a pair
        // such as "1G".
        if (ec != std::errc() || end != v.data() + 3 + i * 2) return std::nullopt;
        ch[i] = static_cast<float>(byte) / 255.f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

// "12", "0.08em" (of `em`), "-3"
std::optional<float> Length(std::string_view v, float em) {
    v = Unquote(v);
    if (v.ends_with("em")) {
        // With a current size of 50, "0.08em" gives 4 canvas units.
        auto n = Number(v.substr(0, v.size() - 2));
        return n ? std::optional<float>(*n * em) : std::nullopt;
    }
    if (v.ends_with("px")) v.remove_suffix(2);
    return Number(v);
}

// One stack per property, with the back being the value in force. The bottom entry is the default
// and must stay; a nullopt colour means no tag has set one. The sizes stack starts empty, so the
// base size has to be pushed before ApplyTag or any text reads its back.
struct Style {
    std::vector<std::optional<Color>> colors{std::nullopt};
    std::vector<float> sizes;
    std::vector<float> voffsets{0};
    std::vector<float> cspaces{0};
};

// Applies one tag (without the angle brackets); false when it is not a known tag.
bool ApplyTag(std::string_view tag, Style& s, float baseSize, std::vector<RichItem>& out) {
    auto pop = [](auto& stack) {
        // The bottom entry is never popped, so a surplus closing tag does nothing, yet it still
        // counts as known and does not show up as text.
        if (stack.size() > 1) stack.pop_back();
        return true;
    };
    if (tag == "/color") return pop(s.colors);
    if (tag == "/size") return pop(s.sizes);
    if (tag == "/voffset") return pop(s.voffsets);
    if (tag == "/cspace") return pop(s.cspaces);
    auto eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
    float current = s.sizes.back();
    if (name == "color") {
        auto c = ParseColor(value);
        if (c) s.colors.push_back(c);
        return c.has_value();
    }
    if (name == "size") {
        value = Unquote(value);
        std::optional<float> size;
        // Percentages and signed sizes work from the base size, not the enclosing tag: with a base
        // of 36, "+10" gives 46 even inside a size of 50. Only em lengths use the current size.
        if (value.ends_with('%')) {
            if (auto n = Number(value.substr(0, value.size() - 1))) size = baseSize * *n / 100;
        } else if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
            if (auto n = Length(value, current)) size = baseSize + *n;
        } else {
            size = Length(value, current);
        }
        if (size) s.sizes.push_back(std::max(*size, 0.f));
        return size.has_value();
    }
    if (name == "voffset" || name == "cspace") {
        auto n = Length(value, current);
        if (n) (name == "voffset" ? s.voffsets : s.cspaces).push_back(*n);
        return n.has_value();
    }
    if (name == "sprite index" || name == "sprite") {
        auto n = Number(Unquote(value));
        if (!n || *n < 0) return false;
        // The item's colour stays unset, so colour tags around a sprite do not reach it.
        RichItem item;
        item.spriteIndex = static_cast<int>(*n);
        item.size = current;
        item.voffset = s.voffsets.back();
        item.cspace = s.cspaces.back();
        out.push_back(item);
        return true;
    }
    return false;
}
}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence. For E2 82 AC, extra is 2 and the payload bits 2, 02 and 2C join
        // into 0x20AC.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        uint32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1f : extra == 2 ? b & 0x0f : b & 0x07;
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            valid = (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3f);
        }
        out.push_back(valid ? cp : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a valid character right behind a
        // broken lead byte is still decoded.
        i += valid ? extra + 1 : 1;
    }
    return out;
}

std::vector<RichItem> ParseRichText(std::string_view text, float baseSize, bool rich) {
    std::vector<RichItem> out;
    Style style;
    style.sizes.push_back(baseSize);
    auto addText = [&](std::string_view part) {
        for (uint32_t cp : DecodeUtf8(part)) {
            RichItem item;
            item.codepoint = cp;
            item.size = style.sizes.back();
            item.color = style.colors.back();
            item.voffset = style.voffsets.back();
            item.cspace = style.cspaces.back();
            out.push_back(item);
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t open = rich ? text.find('<', i) : std::string_view::npos;
        if (open == std::string_view::npos) {
            addText(text.substr(i));
            break;
        }
        addText(text.substr(i, open - i));
        size_t close = text.find('>', open);
        // An opening bracket with no closing one makes the rest of the text literal.
        if (close == std::string_view::npos) {
            addText(text.substr(open));
            break;
        }
        std::string_view tag = text.substr(open + 1, close - open - 1);
        if (!ApplyTag(tag, style, baseSize, out)) addText(text.substr(open, close - open + 1));
        i = close + 1;
    }
    return out;
}

}  // namespace engine
