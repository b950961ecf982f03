#pragma once
// The typed key-value save store: one SQLite file in the user's data directory. Every value is
// saved under a string key with its kind (float, int, bool, string or a JSON record) and loaded
// with a default. Nothing here throws into the game: saves return false and log, loads give the
// default and log. Keys and values are bound as SQL parameters, so any text is just data.
//
// The store is a System only so that game code finds it through the World
// (`world.GetSystem<SaveStore>()`); it has no frame work. Main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/scene/World.h"
#include "engine/store/detail/Sqlite.h"

namespace engine {

class SaveStore : public System {
public:
    /// Opens `<dataDir>/save.db`, creating the folder and the file when missing. A file that is
    /// not a valid store is renamed aside with a timestamp (never deleted), logged, and a fresh
    /// store started. When even that fails the store stays closed: saves fail, loads give defaults.
    explicit SaveStore(const std::filesystem::path& dataDir);

    /// Whether the file is open; false only after a logged failure to open or create it.
    bool IsOpen() const { return db_.IsOpen(); }
    /// The save file's full path.
    const std::filesystem::path& path() const { return path_; }

    // --- Saves: each is its own durable transaction unless inside SaveGroup ----------------
    /// True once the value is committed. NaN is refused (logged), as it could not load back.
    bool SaveFloat(std::string_view key, float value);
    bool SaveInt(std::string_view key, int value);
    bool SaveBool(std::string_view key, bool value);
    /// Any text, UTF-8 expected.
    bool SaveString(std::string_view key, std::string_view value);
    /// A JSON value, kept with its object keys in insertion order. Invalid UTF-8 is refused.
    bool SaveJson(std::string_view key, const Json& value);
    /// A record, list or dictionary written with engine::WriteValue (declared fields and so on).
    template <class T>
    bool SaveRecord(std::string_view key, const T& value) {
        return SaveJson(key, WriteValue(value));
    }

    /// Runs `saves` (calls of this store's saves and deletes) as one transaction: all of them
    /// are kept or, when any fails, none. True when the group committed. Runs `saves` even when
    /// the store is closed, so game state still changes. A group inside a group joins the outer
    /// one. An exception thrown by `saves` rolls the group back and propagates to the caller.
    bool SaveGroup(const std::function<void()>& saves);

    // --- Loads: the default when the key is missing or holds another kind (logged) --------
    /// Also the default (logged) for a stored number beyond the range of a float.
    float LoadFloat(std::string_view key, float defaultValue) const;
    int LoadInt(std::string_view key, int defaultValue) const;
    bool LoadBool(std::string_view key, bool defaultValue) const;
    std::string LoadString(std::string_view key, std::string_view defaultValue) const;
    /// The value as JSON whatever kind it was saved as (a float as a number, a record parsed),
    /// or nothing when the key is missing or the stored text is not JSON (logged).
    std::optional<Json> LoadJson(std::string_view key) const;
    /// A record read with engine::ReadValue; `defaultValue` when missing or not readable as T
    /// (logged, naming the key and the fault).
    template <class T>
    T LoadRecord(std::string_view key, T defaultValue) const;

    // --- Keys -----------------------------------------------------------------------------
    bool HasKey(std::string_view key) const;
    /// True when the key is gone afterwards (also when it never existed).
    bool DeleteKey(std::string_view key);
    /// Removes every key; true on success.
    bool DeleteAll();

    /// The kind each value is saved with (and named by in the file).
    enum class Kind { Float, Int, Bool, String, Json };

private:
    struct Stored {
        Kind kind;
        detail::Cell cell;
    };
    void Open();
    /// Empty when the open file is a usable store (created when new), else why it is not.
    std::string CheckLayout(int& code);
    bool Prepare();
    void MoveAside(const std::string& reason);
    bool Put(std::string_view key, Kind kind, detail::Cell cell);
    bool Run(detail::Statement& statement, std::string_view key, const char* what);
    bool Refuse(std::string_view key, const char* what, const std::string& why);
    /// Inside a group that will roll back: later saves are refused at once (logged at the end).
    bool GroupFailed() const { return groupDepth_ > 0 && groupFailed_; }
    std::optional<Stored> Fetch(std::string_view key) const;
    std::optional<detail::Cell> FetchKind(std::string_view key, Kind wanted) const;
    void ReportUnreadable(const ContentError& error) const;

    std::filesystem::path path_;
    detail::Connection db_;
    // Declared after the connection, so they are finalised before it closes.
    mutable detail::Statement upsert_, select_, erase_, eraseAll_;
    int groupDepth_ = 0;
    bool groupFailed_ = false;
};

template <class T>
T SaveStore::LoadRecord(std::string_view key, T defaultValue) const {
    std::optional<Json> json = LoadJson(key);
    if (!json) return defaultValue;
    try {
        return ReadRecord<T>(*json, "save store key '" + std::string(key) + "'");
    } catch (const ContentError& e) {
        ReportUnreadable(e);
        return defaultValue;
    }
}

}  // namespace engine
