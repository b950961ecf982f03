#pragma once
// A fresh save folder under the system temp folder for one game run, removed with everything
// in it. Declare it before the World that writes into it, so the World goes first.
#include <cstdlib>
#include <filesystem>
#include <string>

struct TempDataFolder {
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fighter-game-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::string path;
};
