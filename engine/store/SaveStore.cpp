/*
 * Keeps typed values in a one-table SQLite file, reached through statements compiled once when the
 * store opens. Opening also checks the layout; a damaged or foreign file is renamed and a new one
 * tried once. Saves pass through Put and Run, loads through Fetch, which returns the stored kind
 * beside the value so that callers can check or convert it. SaveGroup wraps a callback in one
 * transaction, and groupDepth_ and groupFailed_ let a failure inside that callback cancel the
 * whole group.
 */
#include "engine/store/SaveStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/base/Log.h"
#include "engine/store/StoreConfig.h"

namespace engine {

template <>
struct EnumNames<SaveStore::Kind> {
    // These spellings are written to the kind column and read back from it, so each must match the
    // CHECK list in the schema below; rows already saved keep the old spelling if one changes.
    static constexpr EnumName<SaveStore::Kind> names[] = {{SaveStore::Kind::Float, "float"},
                                                          {SaveStore::Kind::Int, "int"},
                                                          {SaveStore::Kind::Bool, "bool"},
                                                          {SaveStore::Kind::String, "string"},
                                                          {SaveStore::Kind::Json, "json"}};
};

namespace {
namespace fs = std::filesystem;
using detail::Cell;

// WITHOUT ROWID: the key is the only lookup, so the table is one b-tree ordered by key.
constexpr const char* kCreateSchema =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK(kind IN ('float','int','bool','string','json')),"
    " value NOT NULL) WITHOUT ROWID";

constexpr const char* kLog = "Store";

// "save.db" -> "save.db.broken-20240131-235959" (then "-2", "-3"... when that name is taken).
std::string AsideSuffix(const fs::path& path) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".broken-%Y%m%d-%H%M%S", &utc);
    std::string suffix = stamp;
    std::error_code ec;
    // Only the suffix is returned, since MoveAside puts the same one on the log files. With the
    // first name taken, n = 2 tries ".broken-20240131-235959-2".
    for (int n = 2; fs::exists(path.string() + suffix, ec); ++n) suffix = stamp + ("-" + std::to_string(n));
    return suffix;
}
// quick_check lists every fault over many lines; the log line keeps the first.
std::string FirstProblem(const std::string& report) {
    constexpr std::string_view header = "*** in database main ***\n";
    std::string_view text = report;
    // Searching backwards from position 0 is a prefix test. "*** in database main
    // ***\nfirst\nsecond" gives "first"; a one-line report has no newline, so all of it is kept.
    if (text.rfind(header, 0) == 0) text.remove_prefix(header.size());
    return std::string(text.substr(0, text.find('\n')));
}
}  // namespace

SaveStore::SaveStore(const fs::path& dataDir) : path_(dataDir / storeconfig::kFileName) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    Open();
}

// The first round may find a damaged or foreign file and move it away; the second then creates a
// new one and runs the same checks. The bound of two stops a file that cannot be renamed from
// looping forever.
void SaveStore::Open() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!db_.Open(path_.string(), storeconfig::kBusyTimeoutMs)) {
            LogError(kLog, "cannot open ", path_.string(), ": ", db_.Error(),
                     "; playing without saves this run, and the file is left as it is");
            return;
        }
        int code = SQLITE_OK;
        // The fault text is for the log, while the code decides between moving the file aside and
        // leaving it alone. Prepare comes second because its statements name the kv table, which
        // CheckLayout may have just created.
        std::string fault = CheckLayout(code);
        if (fault.empty() && Prepare()) return;
        if (fault.empty() || !detail::IsDamageCode(code) || attempt == 1) {
            // Locked, unreadable or failing again when fresh: leave the file alone.
            LogError(kLog, "cannot use ", path_.string(), ": ", fault.empty() ? db_.Error() : fault,
                     "; playing without saves this run, and the file is left as it is");
            db_.Close();
            return;
        }
        MoveAside(fault);
    }
}

std::string SaveStore::CheckLayout(int& code) {
    detail::Statement check;
    // Returns the first cell of the first row as text. No row and a NULL cell both give an empty
    // string, while nullopt means SQLite failed, so a missing kv table is told apart from an
    // unreadable file.
    auto query = [&](const char* sql) -> std::optional<std::string> {
        code = check.Prepare(db_, sql);
        if (code != SQLITE_OK) return std::nullopt;
        code = check.Step();
        std::string first = code == SQLITE_ROW ? check.ColumnText(0) : std::string();
        if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
        check.Finalize();
        if (code != SQLITE_OK) return std::nullopt;
        return first;
    };
    auto unreadable = [&] { return "unreadable (" + db_.Error() + ")"; };
    auto integrity = query("PRAGMA quick_check");
    if (!integrity) return unreadable();
    if (*integrity != "ok") {
        code = SQLITE_CORRUPT;
        return "damaged (" + FirstProblem(*integrity) + ")";
    }
    auto version = query("PRAGMA user_version");
    auto tables = query("SELECT count(*) FROM sqlite_schema");
    auto columns = query("SELECT group_concat(name, ',') FROM pragma_table_info('kv')");
    if (!version || !tables || !columns) return unreadable();
    std::string wanted = std::to_string(storeconfig::kSchemaVersion);
    // A file SQLite has just created has user_version 0 and an empty schema. Version 0 with tables
    // already present falls to the next branch and is refused, just as version 2 would be.
    if (*version == "0" && *tables == "0") {
        // One transaction, so that a store killed while being created is simply new again.
        std::string create = std::string("BEGIN; ") + kCreateSchema + "; PRAGMA user_version=" + wanted + "; COMMIT";
        code = db_.Execute(create.c_str());
        if (code != SQLITE_OK) return unreadable();
    } else if (*version != wanted || *columns != "key,kind,value") {
        // Counts as damage in Open, so a healthy database with a foreign layout is moved aside as
        // well and not written into.
        code = SQLITE_NOTADB;
        return "not a save store (layout version " + *version + ", tables " + *tables + ")";
    }
    // Durability: WAL with synchronous=FULL syncs the log at every commit, so a returned save
    // survives a killed process and also a power cut. NORMAL would survive only the former, for
    // about a tenth of the cost; a full sync still keeps 1,000 separate saves well under 1 s.
    code = db_.Execute("PRAGMA journal_mode=WAL");
    // Unlike WAL mode, this setting belongs to the connection and is not kept in the file, so it
    // is set at every opening.
    if (code == SQLITE_OK) code = db_.Execute("PRAGMA synchronous=FULL");
    return code == SQLITE_OK ? std::string() : unreadable();
}

bool SaveStore::Prepare() {
    return upsert_.Prepare(db_,
                           "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
                           "kind = excluded.kind, value = excluded.value") == SQLITE_OK &&
           select_.Prepare(db_, "SELECT kind, value FROM kv WHERE key = ?1") == SQLITE_OK &&
           erase_.Prepare(db_, "DELETE FROM kv WHERE key = ?1") == SQLITE_OK &&
           eraseAll_.Prepare(db_, "DELETE FROM kv") == SQLITE_OK;
}

void SaveStore::MoveAside(const std::string& reason) {
    // Closing comes first, so that the log is neither folded in nor deleted before the renames.
    // One suffix serves all the names: save.db-wal becomes save.db-wal.broken-20240131-235959.
    db_.CloseLeavingFiles();
    std::string suffix = AsideSuffix(path_);
    std::error_code ec;
    fs::rename(path_, path_.string() + suffix, ec);
    if (ec) {
        LogError(kLog, path_.string(), " is ", reason, " and cannot be moved aside (", ec.message(), ")");
        return;
    }
    // The old write-ahead log belongs to the old file (and may hold what repairs it); a fresh
    // store must never replay it.
    for (const char* companion : {"-wal", "-shm"}) {
        std::string from = path_.string() + companion;
        if (fs::exists(from, ec)) fs::rename(from, from + suffix, ec);
    }
    LogError(kLog, path_.string(), " is ", reason, "; moved it to ", path_.string() + suffix,
             " and started a fresh store");
}

bool SaveStore::Refuse(std::string_view key, const char* what, const std::string& why) {
    LogError(kLog, "could not ", what, " '", key, "': ", why);
    // A refusal inside a group dooms the group: one NaN among ten saves means that none of the ten
    // is kept.
    groupFailed_ |= groupDepth_ > 0;
    return false;
}

bool SaveStore::Run(detail::Statement& statement, std::string_view key, const char* what) {
    // Runs at scope exit, after db_.Error() has been read for the log, and leaves the statement
    // ready for the next key.
    detail::ResetOnExit reset(statement);
    if (statement.Step() == SQLITE_DONE) return true;
    LogError(kLog, "could not ", what, " '", key, "' in ", path_.string(), ": ", db_.Error());
    groupFailed_ |= groupDepth_ > 0;
    return false;
}

bool SaveStore::Put(std::string_view key, Kind kind, Cell cell) {
    if (GroupFailed()) return false;
    if (!IsOpen()) return Refuse(key, "save", "the store is not open");
    if (key.empty()) return Refuse(key, "save", "a key may not be empty");
    upsert_.Bind(1, key);
    upsert_.Bind(2, EnumToString(kind));
    upsert_.Bind(3, cell);
    return Run(upsert_, key, "save");
}

bool SaveStore::SaveFloat(std::string_view key, float value) {
    // SQLite stores a bound NaN as NULL, which the NOT NULL value column would reject. Widening a
    // float to double is exact, so ordinary values come back unchanged.
    if (std::isnan(value)) return Refuse(key, "save", "NaN is not a number that can be loaded back");
    return Put(key, Kind::Float, static_cast<double>(value));
}

bool SaveStore::SaveInt(std::string_view key, int value) { return Put(key, Kind::Int, int64_t{value}); }

bool SaveStore::SaveBool(std::string_view key, bool value) { return Put(key, Kind::Bool, int64_t{value}); }

bool SaveStore::SaveString(std::string_view key, std::string_view value) {
    return Put(key, Kind::String, std::string(value));
}

bool SaveStore::SaveJson(std::string_view key, const Json& value) {
    std::string text;
    try {
        text = value.dump();
    } catch (const Json::exception& e) {
        return Refuse(key, "save", e.what());
    }
    return Put(key, Kind::Json, std::move(text));
}

bool SaveStore::SaveGroup(const std::function<void()>& saves) {
    // A nested group runs its saves in the outer transaction. Its true means only that nothing has
    // failed so far, since the outer group may still roll back.
    if (groupDepth_ > 0 || !IsOpen()) {
        saves();
        return IsOpen() && !groupFailed_;
    }
    groupDepth_ = 1;
    groupFailed_ = false;
    // IMMEDIATE takes the write lock at the start, so a locked file shows up before any save has
    // run and not halfway through.
    bool begun = db_.Execute("BEGIN IMMEDIATE") == SQLITE_OK;
    if (!begun) {
        // Without the transaction its saves are refused, lest some of them commit alone.
        LogError(kLog, "cannot start a group of saves in ", path_.string(), ": ", db_.Error());
        groupFailed_ = true;
    }
    try {
        saves();
    } catch (...) {
        // Cleared before rethrowing; otherwise later saves would count as part of a group that has
        // ended.
        groupDepth_ = 0;
        if (begun) db_.Execute("ROLLBACK");
        throw;
    }
    groupDepth_ = 0;
    if (!begun) return false;
    if (!groupFailed_ && db_.Execute("COMMIT") == SQLITE_OK) return true;
    if (!groupFailed_) LogError(kLog, "could not commit a group of saves to ", path_.string(), ": ", db_.Error());
    // Also needed after a failed COMMIT, which can leave the transaction open and make the next
    // BEGIN fail.
    db_.Execute("ROLLBACK");
    LogError(kLog, "a group of saves failed; none of them was kept");
    return false;
}

std::optional<SaveStore::Stored> SaveStore::Fetch(std::string_view key) const {
    if (!IsOpen()) return std::nullopt;
    // The results below are copied out of the row before this resets the statement. A select left
    // unfinished would keep its read transaction open.
    detail::ResetOnExit reset(select_);
    select_.Bind(1, key);
    int rc = select_.Step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        LogError(kLog, "could not load '", key, "' from ", path_.string(), ": ", db_.Error());
        return std::nullopt;
    }
    auto kind = EnumFromString<Kind>(select_.ColumnText(0));
    if (!kind) return std::nullopt;  // the table's CHECK rules this out
    switch (*kind) {
        case Kind::Float: return Stored{*kind, select_.ColumnDouble(1)};
        case Kind::Int:
        case Kind::Bool: return Stored{*kind, select_.ColumnInt(1)};
        case Kind::String:
        case Kind::Json: return Stored{*kind, select_.ColumnText(1)};
    }
    return std::nullopt;
}

// Kinds are compared strictly, without conversion: a key saved by SaveInt as 3 and read by
// LoadFloat with default 1.5 gives 1.5 and a warning.
std::optional<Cell> SaveStore::FetchKind(std::string_view key, Kind wanted) const {
    auto stored = Fetch(key);
    if (!stored) return std::nullopt;
    if (stored->kind != wanted) {
        LogWarning(kLog, "'", key, "' holds a ", EnumToString(stored->kind), ", not a ", EnumToString(wanted),
                   "; using the default");
        return std::nullopt;
    }
    return stored->cell;
}

float SaveStore::LoadFloat(std::string_view key, float defaultValue) const {
    auto cell = FetchKind(key, Kind::Float);
    if (!cell) return defaultValue;
    double value = std::get<double>(*cell);
    // Written as a negation so that NaN, which fails every ordering comparison, is caught too.
    // Infinity and a double such as 1e39 also give the default, the largest float being about
    // 3.4e38.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
        LogWarning(kLog, "'", key, "' holds ", value, ", beyond what a float holds; using the default");
        return defaultValue;
    }
    return static_cast<float>(value);
}

int SaveStore::LoadInt(std::string_view key, int defaultValue) const {
    auto cell = FetchKind(key, Kind::Int);
    return cell ? static_cast<int>(std::get<int64_t>(*cell)) : defaultValue;
}

bool SaveStore::LoadBool(std::string_view key, bool defaultValue) const {
    auto cell = FetchKind(key, Kind::Bool);
    return cell ? std::get<int64_t>(*cell) != 0 : defaultValue;
}

std::string SaveStore::LoadString(std::string_view key, std::string_view defaultValue) const {
    auto cell = FetchKind(key, Kind::String);
    return cell ? std::get<std::string>(*cell) : std::string(defaultValue);
}

std::optional<Json> SaveStore::LoadJson(std::string_view key) const {
    auto stored = Fetch(key);
    if (!stored) return std::nullopt;
    // Any kind is acceptable here, hence Fetch and not FetchKind; a bool stored as 1 becomes JSON
    // true, not the number 1.
    switch (stored->kind) {
        case Kind::Float: return Json(std::get<double>(stored->cell));
        case Kind::Int: return Json(std::get<int64_t>(stored->cell));
        case Kind::Bool: return Json(std::get<int64_t>(stored->cell) != 0);
        case Kind::String: return Json(std::get<std::string>(stored->cell));
        case Kind::Json: break;
    }
    try {
        return Json::parse(std::get<std::string>(stored->cell));
    } catch (const Json::exception& e) {
        LogError(kLog, "'", key, "' in ", path_.string(), " is not readable JSON: ", e.what());
        return std::nullopt;
    }
}

void SaveStore::ReportUnreadable(const ContentError& error) const {
    LogError(kLog, error.what(), " (in ", path_.string(), "); using the default");
}

bool SaveStore::HasKey(std::string_view key) const { return Fetch(key).has_value(); }

bool SaveStore::DeleteKey(std::string_view key) {
    if (GroupFailed()) return false;
    if (!IsOpen()) return Refuse(key, "delete", "the store is not open");
    erase_.Bind(1, key);
    return Run(erase_, key, "delete");
}

bool SaveStore::DeleteAll() {
    if (GroupFailed()) return false;
    if (!IsOpen()) return Refuse("*", "delete", "the store is not open");
    // The star is only a label for the log; this statement has no parameter to bind.
    return Run(eraseAll_, "*", "delete");
}

}  // namespace engine
