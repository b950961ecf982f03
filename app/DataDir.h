#pragma once
#include <string>

/// The user's data folder ($XDG_DATA_HOME/thwackle-fighter, else ~/.local/share/...), created
/// when missing. `override` (from --data-dir) wins. Empty, with the reason in `error`, when it
/// is not a folder and cannot be made one.
std::string ResolveDataDir(const std::string& override, std::string& error);
/// The content root: `override`, else "content" beside the executable, else the source tree's.
std::string ResolveContentDir(const std::string& override, const char* argv0);
