#pragma once
// The fighter executable's command line.
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    int seed = 0;
    std::string dataDir;
    std::string contentDir;
    bool log = false;
    bool checkContent = false;
    std::string script;  // a file of console commands, or "-" for standard input
};

/// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();
