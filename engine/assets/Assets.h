#pragma once
// The content root and typed asset loading. Paths are relative to the root and may not leave
// it. Loaded assets are cached and shared; Release drops the cache's reference, and anything
// still using the asset keeps it alive, so a release never frees what live objects use.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

namespace engine {

/// How a type is read from a content file. Default: the whole file is one record.
template <class T>
struct AssetLoader {
    static std::shared_ptr<T> Load(const Json& json, ReadContext& ctx) {
        auto out = std::make_shared<T>();
        ReadValue(json, *out, ctx);
        return out;
    }
};

class Assets {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    /// The file's absolute path, or nothing when the path is empty, absolute or leaves the root.
    static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);
    /// The whole file as text; throws ContentError naming the file when missing or unreadable.
    static std::string ReadText(std::string_view relativePath);
    /// The file parsed as JSON; throws ContentError naming the file when missing or malformed.
    static Json LoadJson(std::string_view relativePath);
    /// Every file below `folder` (the whole root when empty) whose name ends with `extension`,
    /// relative to the root, sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);

    /// The cached asset, loaded now when needed; throws ContentError on a content fault.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        std::string key = Key<T>(path);
        auto& cache = Cache();
        auto it = cache.find(key);
        if (it != cache.end()) {
            ++it->second.references;
            return std::static_pointer_cast<const T>(it->second.asset);
        }
        Json json = LoadJson(path);
        ReadContext ctx{std::string(path)};
        std::shared_ptr<const T> asset = AssetLoader<T>::Load(json, ctx);
        cache[key] = {asset, 1};
        return asset;
    }
    /// Loads on a later frame (at once when already loaded) and calls `done` on the main thread.
    /// A content fault calls `done` with nullptr after logging it.
    template <class T>
    static void LoadAsync(std::string path, std::function<void(std::shared_ptr<const T>)> done) {
        if (IsLoaded<T>(path)) {
            done(Load<T>(path));
            return;
        }
        Pending().push_back([path, done = std::move(done)] {
            std::shared_ptr<const T> asset;
            try {
                asset = Load<T>(path);
            } catch (const ContentError& e) {
                ReportError(e);
            }
            done(asset);
        });
    }
    template <class T>
    static bool IsLoaded(std::string_view path) {
        return Cache().count(Key<T>(path)) != 0;
    }
    /// Drops one reference taken by Load; the cache forgets the asset at zero.
    template <class T>
    static void Release(std::string_view path) {
        ReleaseKey(Key<T>(path));
    }
    /// Completes the asynchronous loads requested before this call, unless held.
    static void PumpAsync();
    /// Tests hold asynchronous loads to see what stands while one waits.
    static void HoldAsync(bool hold);
    static size_t PendingAsyncCount();
    /// Forgets every cached asset and pending load (a fresh world, or a new content root).
    static void Clear();
    static void ReportError(const ContentError& error);

private:
    struct Entry {
        std::shared_ptr<const void> asset;
        int references = 0;
    };
    template <class T>
    static std::string Key(std::string_view path) {
        return std::string(typeid(T).name()) + "|" + std::string(path);
    }
    static std::map<std::string, Entry>& Cache();
    static std::vector<std::function<void()>>& Pending();
    static void ReleaseKey(const std::string& key);
};

/// A reference to a content file, authored as its path. Loaded when first used.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    /// The asset, loaded now when needed; nullptr for an empty reference or a content fault.
    const T* Get() const {
        if (!asset_ && !path_.empty()) {
            try {
                asset_ = Assets::Load<T>(path_);
            } catch (const ContentError& e) {
                Assets::ReportError(e);
            }
        }
        return asset_.get();
    }
    const T* operator->() const { return Get(); }
    std::shared_ptr<const T> shared() const {
        Get();
        return asset_;
    }
    void Read(const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            path_.clear();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a content path");
        path_ = j.get<std::string>();
        asset_.reset();
        if (!path_.empty() && !Assets::Exists(path_)) ctx.Fail("no content file '" + path_ + "'");
    }
    Json Write() const { return path_; }
    bool operator==(const AssetRef& o) const { return path_ == o.path_; }

private:
    std::string path_;
    mutable std::shared_ptr<const T> asset_;
};

}  // namespace engine
