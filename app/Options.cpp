/*
 * Turns argv into an Options value in one pass from left to right. Two maps tie option names to
 * fields of a single local Options, so a new switch or text option needs only a map entry, while
 * --frames and --seed go through ParseNumber. The first problem ends the parse with no result; an
 * empty `error` then means that help was asked for.
 */
#include "Options.h"

#include <charconv>
#include <cstring>
#include <map>

namespace {
// The whole text must be consumed: "12" gives 12, while "12x" stops before the end and fails. An
// empty text or a value outside the range of T fails too.
template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

const char* UsageText() {
    return "usage: fighter [--headless] [--frames N] [--seed N] [--data-dir DIR] [--content DIR]\n"
           "               [--log] [--check-content] [--script FILE|-]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--log", &o.log}, {"--check-content", &o.checkContent}};
    // Both maps point into `o`, so it must stay in place until the loop ends.
    const std::map<std::string, std::string*> texts = {
        {"--data-dir", &o.dataDir}, {"--content", &o.contentDir}, {"--script", &o.script}};
    long frames = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            error = "";
            return std::nullopt;
        }
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        // Tested before the value is fetched, so an unknown last option is called unknown, not
        // short of a value. It also means that the final branch below can only be --seed.
        bool known = texts.count(a) || a == "--frames" || a == "--seed";
        if (!known) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as the value even when it starts with a dash, which lets
        // `--seed -5` work. A repeated option overwrites the earlier value.
        const char* v = argv[++i];
        if (auto t = texts.find(a); t != texts.end()) {
            *t->second = v;
        } else if (a == "--frames") {
            if (!ParseNumber(v, frames) || frames < 0) {
                error = "--frames needs a whole number of frames, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.frames = frames;
        } else if (!ParseNumber(v, o.seed)) {
            error = "--seed needs an integer, not '" + std::string(v) + "'";
            return std::nullopt;
        }
    }
    return o;
}
