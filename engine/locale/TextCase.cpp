/*
 * Upper-cases UTF-8 text one code point at a time. ToUpper has Decode read a code point, maps it
 * with UpperOf and has Encode write it back; when Decode refuses a sequence, one byte is copied as
 * it stands and decoding resumes at the next. The locale made on first use in UnicodeCase is
 * shared by later calls and stays allocated.
 */
#include "engine/locale/TextCase.h"

#include <locale.h>
#include <wctype.h>

#include "engine/base/Log.h"

namespace engine {
namespace {
// glibc's built-in C.UTF-8 locale carries the Unicode simple case mappings; asked for once,
// never installed as the process locale.
locale_t UnicodeCase() {
    static const locale_t unicode = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        if (!l) LogWarning("Locale", "the C.UTF-8 locale is missing; upper-casing only ASCII letters");
        return l;
    }();
    return unicode;
}

// The code point starting at text[pos] and its length in bytes; length 0 for an invalid sequence.
std::pair<char32_t, size_t> Decode(std::string_view text, size_t pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    // A continuation byte (0x80 to 0xBF) matches no case and gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > text.size()) return {0, 0};
    // The mask keeps the payload bits of the lead byte. For "é", bytes C3 A9, 0xC3 & 0x1F is 3,
    // and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return {0, 0};
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. It refuses overlong
    // forms: C0 80 decodes to 0, below 0x80.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, length};
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t UpperOf(char32_t cp) {
    // ASCII is mapped by hand, so it works without the locale; other code points then stay
    // unchanged, as towupper_l must not be given a null locale.
    if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - ('a' - 'A') : cp;
    locale_t unicode = UnicodeCase();
    return unicode ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), unicode)) : cp;
}
}  // namespace

std::string ToUpper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        auto [cp, length] = Decode(utf8, pos);
        if (length == 0) {
            out += utf8[pos++];
            continue;
        }
        pos += length;
        if (cp == U'ß') out += "SS";  // the simple mappings leave ß, which has no one-letter capital in use
        else Encode(UpperOf(cp), out);
    }
    return out;
}

}  // namespace engine
