/*
 * Thin owners of SQLite handles. A Database holds the connection and makes Statements from it, and
 * each Statement finalizes its handle when destroyed. LastError and Busy read the connection's
 * latest error code, while Failed reads the code from the statement's latest Step. Statements
 * should go before their Database, because sqlite3_close refuses while unfinalized statements
 * remain.
 */
#include "platform/SqliteFile.h"

#include <sqlite3.h>

namespace sqlite {

std::unique_ptr<Database> Database::OpenExisting(const std::string& path, int busyMilliseconds,
                                                 std::string* error)
{
    std::unique_ptr<Database> d(new Database);
    if (sqlite3_open_v2(path.c_str(), &d->db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        *error = d->db_ ? sqlite3_errmsg(d->db_) : "cannot open " + path;
        return nullptr;
    }
    sqlite3_busy_timeout(d->db_, busyMilliseconds);
    return d;
}

Database::~Database()
{
    sqlite3_close(db_);
}

std::unique_ptr<Statement> Database::Prepare(const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return nullptr;
    return std::unique_ptr<Statement>(new Statement(stmt));
}

bool Database::Execute(const std::string& sql)
{
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Database::LastError() const
{
    return sqlite3_errmsg(db_);
}

bool Database::Busy() const
{
    // Extended codes keep the primary code in the low byte, so every kind of SQLITE_BUSY counts as
    // busy.
    return (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_BUSY;
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

void Statement::BindInt(int position, int32_t value)
{
    sqlite3_bind_int(stmt_, position, value);
}

// A reset statement holds no lock, so the file is free between runs.
void Statement::Run()
{
    sqlite3_reset(stmt_);
    // Zero stands for "not stepped yet", so Failed is false right after Run.
    lastStep_ = 0;
}

bool Statement::Step()
{
    lastStep_ = sqlite3_step(stmt_);
    return lastStep_ == SQLITE_ROW;
}

bool Statement::Failed() const
{
    return lastStep_ != 0 && lastStep_ != SQLITE_ROW && lastStep_ != SQLITE_DONE;
}

int32_t Statement::ColumnInt(int column)
{
    return sqlite3_column_int(stmt_, column);
}

double Statement::ColumnDouble(int column)
{
    return sqlite3_column_double(stmt_, column);
}

bool Statement::ColumnIsNumber(int column)
{
    const int type = sqlite3_column_type(stmt_, column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

std::string Statement::ColumnText(int column)
{
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // A NULL column yields a null pointer, which is returned as an empty text.
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace sqlite
