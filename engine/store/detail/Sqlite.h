#pragma once
// A thin owning layer over the SQLite C API for the save store: one connection and prepared
// statements. Values only ever reach SQL as bound parameters, never spliced into the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

/// What one stored cell holds: REAL, INTEGER or TEXT.
using Cell = std::variant<double, int64_t, std::string>;

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    /// Opens or creates the file; false (and closed) on failure, with `Error()` set.
    bool Open(const std::string& path, int busyTimeoutMs);
    void Close();
    /// Closes without folding the write-ahead log into the file (a last close otherwise does,
    /// and deletes the log), so a damaged file and its log stay exactly as they are on disk.
    void CloseLeavingFiles();
    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    /// Runs SQL without parameters (pragmas, schema, transaction control); the result code.
    int Execute(const char* sql);
    /// The last error of this connection, or of the failed open.
    std::string Error() const;

private:
    sqlite3* db_ = nullptr;
    std::string openError_;
};

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    /// Compiles `sql` on `db`; the result code (SQLITE_OK on success).
    int Prepare(const Connection& db, const char* sql);
    void Finalize();
    /// Binds parameter `index` (1-based) to a copy of the value.
    void Bind(int index, std::string_view text);
    void Bind(int index, const Cell& cell);
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    /// Ends the current run and clears the bindings, so that no read stays open.
    void Reset();
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

/// Resets a statement when the scope ends, whichever way it ends.
struct ResetOnExit {
    explicit ResetOnExit(Statement& s) : statement(s) {}
    ~ResetOnExit() { statement.Reset(); }
    Statement& statement;
};

/// The primary result code says the file is not a database or is damaged.
bool IsDamageCode(int code);

}  // namespace engine::detail
