/*
 * Owns one SQLite connection and its prepared statements, releasing each handle on destruction. A
 * statement is prepared on an open connection, then bound, stepped, read and reset for its next
 * run. Failures come back as result codes, with the message available from the connection.
 */
#include "engine/store/detail/Sqlite.h"

#include <sqlite3.h>

namespace engine::detail {

Connection::~Connection() { Close(); }

bool Connection::Open(const std::string& path, int busyTimeoutMs) {
    Close();
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message and must be closed,
        // so the text is copied before Close clears it.
        openError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    return true;
}

void Connection::Close() {
    // The v2 close waits for statements not yet finalised, so the connection really ends with the
    // last of them.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Connection::CloseLeavingFiles() {
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
}

int Connection::Execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::string Connection::Error() const { return db_ ? sqlite3_errmsg(db_) : openError_; }

Statement::~Statement() { Finalize(); }

int Statement::Prepare(const Connection& db, const char* sql) {
    Finalize();
    return sqlite3_prepare_v3(db.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

void Statement::Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

void Statement::Bind(int index, std::string_view text) {
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Statement::Bind(int index, const Cell& cell) {
    if (auto* d = std::get_if<double>(&cell)) sqlite3_bind_double(stmt_, index, *d);
    else if (auto* i = std::get_if<int64_t>(&cell)) sqlite3_bind_int64(stmt_, index, *i);
    else Bind(index, std::string_view(std::get<std::string>(cell)));
}

int Statement::Step() { return sqlite3_step(stmt_); }

void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::ColumnText(int column) const {
    // The text is fetched before its length, because that call may convert the value and change
    // the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

bool IsDamageCode(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace engine::detail
