/*
 * Picks the data folder and the content folder, each from a fixed order of candidates with the
 * caller's override first. ResolveDataDir also creates its choice, while ResolveContentDir only
 * returns a path and leaves it to the caller to check it. An environment variable set to an empty
 * string counts as unset.
 */
#include "DataDir.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string ResolveDataDir(const std::string& override, std::string& error) {
    fs::path dir;
    if (!override.empty()) {
        dir = override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "thwackle-fighter";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local/share/thwackle-fighter";
    } else {
        dir = "thwackle-fighter-data";
    }
    std::error_code made, ec;
    fs::create_directories(dir, made);
    // What counts is whether the folder is there now. `made` is kept apart from `ec` so that these
    // later queries cannot overwrite the reason for a failed creation.
    if (fs::is_directory(dir, ec)) return dir.string();
    error = "cannot use the data folder " + dir.string() + ": " +
            (fs::exists(dir, ec) ? std::string("it is not a folder") : made.message());
    return {};
}

std::string ResolveContentDir(const std::string& override, const char* argv0) {
    if (!override.empty()) return override;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    fs::path beside = exe.parent_path() / "content";
    // A `content` folder without `scenes` inside is taken for something else, and the source
    // tree's is used.
    if (!ec && fs::is_directory(beside / "scenes", ec)) return beside.string();
    return std::string(FIGHTER_SOURCE_DIR) + "/content";
}
