/*
 * Gives each test its own folder through mkdtemp, so tests running side by side do not share
 * files, and offers helpers to list, read and write there.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct StoreTestDir {
    StoreTestDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fighter-store-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~StoreTestDir() {
        // The overload with an error code reports failure instead of throwing, which in a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    StoreTestDir(const StoreTestDir&) = delete;
    StoreTestDir& operator=(const StoreTestDir&) = delete;

    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path().filename().string());
        return out;
    }
    static std::string ReadAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path path;
};
