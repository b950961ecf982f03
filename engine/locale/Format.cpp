/*
 * Fills numbered placeholders in one pass from left to right. Format copies the text up to each
 * opening brace, has ParsePlaceholder judge what stands between the braces, then appends the
 * argument's text, a percentage from Percent, or the original characters when nothing fits.
 * Inserted text goes straight to the output and is not scanned again, so braces inside an argument
 * stay as they are.
 */
#include "engine/locale/Format.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {
namespace {
struct Placeholder {
    size_t index = 0;
    bool percent = false;
    int decimals = 0;
};

// Reads "n", "n:P" or "n:Pd" (d one digit); nothing for any other text between braces.
std::optional<Placeholder> ParsePlaceholder(std::string_view inside) {
    Placeholder p;
    size_t i = 0;
    for (; i < inside.size() && std::isdigit(static_cast<unsigned char>(inside[i])); ++i)
        p.index = p.index * 10 + static_cast<size_t>(inside[i] - '0');
    // One to three digits, so an accepted index is at most 999. A longer run may wrap in the loop
    // above, but it is refused here.
    if (i == 0 || i > 3) return std::nullopt;
    std::string_view spec = inside.substr(i);
    if (spec.empty()) return p;
    if (spec[0] != ':' || spec.size() < 2 || spec.size() > 3 || (spec[1] != 'P' && spec[1] != 'p')) return std::nullopt;
    p.percent = true;
    if (spec.size() == 3) {
        if (!std::isdigit(static_cast<unsigned char>(spec[2]))) return std::nullopt;
        p.decimals = spec[2] - '0';
    }
    return p;
}

std::string Percent(double fraction, int decimals) {
    double scale = std::pow(10.0, decimals);
    // Rounded before printing because printf usually takes an exact half to the even digit: 0.125
    // with no decimals is 12.5 here and gives "13 %", not "12 %".
    double rounded = std::round(fraction * 100 * scale) / scale;  // halves away from zero
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f %%", decimals, rounded);
    return buffer;
}
}  // namespace

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    size_t pos = 0;
    for (size_t open; (open = pattern.find('{', pos)) != std::string_view::npos;) {
        out.append(pattern, pos, open - pos);
        size_t close = pattern.find('}', open);
        auto p = close == std::string_view::npos ? std::nullopt : ParsePlaceholder(pattern.substr(open + 1, close - open - 1));
        if (!p) {  // a brace that is just text
            out += '{';
            // Steps past this brace only, so a placeholder further on is still found: in "{a {0}"
            // the first brace is copied and the next search meets "{0}".
            pos = open + 1;
            continue;
        }
        std::string_view whole = pattern.substr(open, close - open + 1);
        pos = close + 1;
        const FormatArg* arg = p->index < args.size() ? args.begin() + p->index : nullptr;
        if (!arg) {
            LogWarning("Locale", "'", pattern, "' has ", whole, " but only ", args.size(), " arguments");
            out += whole;
        } else if (p->percent && !arg->number()) {
            LogWarning("Locale", "'", pattern, "' shows '", arg->text(), "' as a percentage, but it is not a number");
            out += whole;
        } else {
            out += p->percent ? Percent(*arg->number(), p->decimals) : arg->text();
        }
    }
    out.append(pattern.substr(pos));
    return out;
}

}  // namespace engine
