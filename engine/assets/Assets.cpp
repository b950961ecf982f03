/*
 * Turns root-relative paths into file contents and holds the cache and load queue that the
 * header's templates use. A read goes from LoadJson to ReadText to Resolve, which decides whether
 * the path may be opened at all. Root, cache, queue and hold flag are process-wide statics without
 * a lock, so callers stay on one thread.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
fs::path& RootPath() {
    static fs::path root = "content";
    return root;
}
bool& Held() {
    static bool held = false;
    return held;
}
}  // namespace

std::map<std::string, Assets::Entry>& Assets::Cache() {
    static std::map<std::string, Entry> cache;
    return cache;
}

std::vector<std::function<void()>>& Assets::Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

void Assets::SetRoot(const fs::path& root) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(root, ec);
    RootPath() = ec ? root : canonical;
    // Cache keys hold relative paths, so entries from the old root would otherwise be returned for
    // the new one.
    Clear();
}

const fs::path& Assets::Root() { return RootPath(); }

std::optional<fs::path> Assets::Resolve(std::string_view relativePath) {
    if (relativePath.empty()) return std::nullopt;
    fs::path rel(relativePath);
    if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    fs::path full = (RootPath() / rel).lexically_normal();
    // Compares whole path components, not characters: with root /data/content, a path under
    // /data/content2 does not match.
    auto [rootEnd, _] = std::mismatch(RootPath().begin(), RootPath().end(), full.begin(), full.end());
    if (rootEnd != RootPath().end()) return std::nullopt;
    // Catches paths that leave the root and come back: "../content/a.json" under /data/content
    // passes the prefix test above but still starts with "..".
    for (const auto& part : rel.lexically_normal())
        if (part == "..") return std::nullopt;
    return full;
}

bool Assets::Exists(std::string_view relativePath) {
    auto path = Resolve(relativePath);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

std::string Assets::ReadText(std::string_view relativePath) {
    auto path = Resolve(relativePath);
    std::string name(relativePath);
    if (!path) throw ContentError(name, "", "path is outside the content root " + RootPath().string());
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw ContentError(name, "", "missing content file (looked in " + RootPath().string() + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json Assets::LoadJson(std::string_view relativePath) { return ParseJson(ReadText(relativePath), std::string(relativePath)); }

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> out;
    auto dir = folder.empty() ? std::optional(RootPath()) : Resolve(folder);
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(*dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string p = it->path().string();
        if (it->is_regular_file() && p.size() >= extension.size() && p.ends_with(extension))
            out.push_back(fs::relative(it->path(), RootPath()).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Assets::PumpAsync() {
    if (Held()) return;
    // The queue is moved out before running, so a load requested by a callback waits for the next
    // pump and cannot disturb this loop.
    auto ready = std::move(Pending());
    Pending().clear();
    for (auto& load : ready) load();
}

void Assets::HoldAsync(bool hold) { Held() = hold; }
size_t Assets::PendingAsyncCount() { return Pending().size(); }

void Assets::Clear() {
    // Dropped loads never call their callbacks, and a hold is lifted too.
    Cache().clear();
    Pending().clear();
    Held() = false;
}

void Assets::ReleaseKey(const std::string& key) {
    auto it = Cache().find(key);
    if (it == Cache().end()) return;
    // Each Load adds one reference, so after two loads the first release leaves the entry cached
    // and the second erases it.
    if (--it->second.references <= 0) Cache().erase(it);
}

void Assets::ReportError(const ContentError& error) { LogError("Assets", error.what()); }

}  // namespace engine
