/*
 * Wraps the ODBC driver manager. It reads and writes data-source attributes in odbc.ini, and a
 * Connection owns an environment and a connection handle, with Statements prepared on it. A
 * Statement keeps every buffer it binds, parameters by position and result columns in bind order,
 * so the driver's pointers into them stay valid while it lives. Errors from its calls go into the
 * owning Connection's lastError_. Each Statement refers to its Connection, so it must be destroyed
 * before that Connection.
 */
#include "platform/Odbc.h"

#include <limits>

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

namespace odbc {
namespace {

constexpr const char* kOdbcIni = "odbc.ini";

// Only the first diagnostic record is read, as SQLSTATE, a blank and the message; the 512-byte
// buffer cuts a longer message.
std::string Diagnostic(SQLSMALLINT type, SQLHANDLE handle)
{
    SQLCHAR state[6] = {};
    SQLCHAR text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length)))
        return "unknown ODBC error";
    return std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(text);
}

// ODBC takes non-const SQLCHAR pointers; the pointer is valid only while the string lives
// unchanged.
SQLCHAR* Sql(const std::string& text)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

}  // namespace

// Searches user and system data sources alike; a missing key gives an empty string, and a value is
// cut to 1023 bytes.
std::string DataSourceAttribute(const std::string& dsn, const std::string& key)
{
    char value[1024] = {};
    SQLSetConfigMode(ODBC_BOTH_DSN);
    SQLGetPrivateProfileString(dsn.c_str(), key.c_str(), "", value, sizeof value, kOdbcIni);
    return value;
}

// Writes the Driver entry and then each attribute into the user's odbc.ini, skipping the rest
// after the first failed write; entries already written stay. Afterwards the mode goes back to
// both kinds, so later look-ups see system sources too.
bool AddUserDataSource(const std::string& dsn, const std::string& driver,
                       const std::vector<std::pair<std::string, std::string>>& attributes)
{
    SQLSetConfigMode(ODBC_USER_DSN);
    bool written = SQLWritePrivateProfileString(dsn.c_str(), "Driver", driver.c_str(), kOdbcIni);
    for (const auto& [key, value] : attributes)
        written = written && SQLWritePrivateProfileString(dsn.c_str(), key.c_str(), value.c_str(), kOdbcIni);
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return written;
}

std::unique_ptr<Connection> Connection::Open(const std::string& connectionText, std::string* error)
{
    // Each handle is stored in the Connection as soon as it exists, so every early return frees
    // what was made through the destructor. error is written on every failure path, so it must not
    // be null.
    std::unique_ptr<Connection> c(new Connection);
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        *error = "no ODBC driver manager";
        return nullptr;
    }
    c->env_ = env;
    // ODBC 3 behaviour is chosen before any connection handle is allocated, which the driver
    // manager requires.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        *error = Diagnostic(SQL_HANDLE_ENV, env);
        return nullptr;
    }
    c->dbc_ = dbc;
    // With SQL_DRIVER_NOPROMPT and no window, missing connection details make the connect fail
    // instead of opening a dialog.
    const SQLRETURN r = SQLDriverConnect(dbc, nullptr, Sql(connectionText), SQL_NTS, nullptr, 0, nullptr,
                                         SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(r)) {
        *error = Diagnostic(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        // Cleared so the destructor neither disconnects nor frees it again; the environment is
        // still freed there.
        c->dbc_ = nullptr;
        return nullptr;
    }
    return c;
}

Connection::~Connection()
{
    if (dbc_) {
        SQLDisconnect(static_cast<SQLHDBC>(dbc_));
        SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
    }
    if (env_)
        SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
}

// Uses a one-off statement handle, freed on every path. SQL_NO_DATA, as an UPDATE or DELETE
// touching no rows returns, counts as success.
bool Connection::Execute(const std::string& sql)
{
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &stmt))) {
        lastError_ = Diagnostic(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
        return false;
    }
    const SQLRETURN r = SQLExecDirect(stmt, Sql(sql), SQL_NTS);
    const bool ok = SQL_SUCCEEDED(r) || r == SQL_NO_DATA;
    if (!ok)
        lastError_ = Diagnostic(SQL_HANDLE_STMT, stmt);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
}

bool Connection::SetAutoCommit(bool on)
{
    const auto value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    return SQL_SUCCEEDED(SQLSetConnectAttr(static_cast<SQLHDBC>(dbc_), SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(value)), 0));
}

bool Connection::Commit()
{
    return SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_), SQL_COMMIT));
}

// Asked of the catalog rather than by a trial SELECT, which some drivers log as an error.
bool Connection::TableExists(const std::string& table)
{
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &stmt)))
        return false;
    bool found = false;
    // Only the table-name pattern is given, so a match in any catalog or schema counts; the name
    // is a search pattern, in which '_' and '%' also match other characters.
    if (SQL_SUCCEEDED(SQLTables(stmt, nullptr, 0, nullptr, 0, Sql(table), SQL_NTS, nullptr, 0)))
        found = SQL_SUCCEEDED(SQLFetch(stmt));
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return found;
}

std::unique_ptr<Statement> Connection::Prepare(const std::string& sql)
{
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &stmt))) {
        lastError_ = Diagnostic(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
        return nullptr;
    }
    if (!SQL_SUCCEEDED(SQLPrepare(stmt, Sql(sql), SQL_NTS))) {
        lastError_ = Diagnostic(SQL_HANDLE_STMT, stmt);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return nullptr;
    }
    return std::unique_ptr<Statement>(new Statement(*this, stmt));
}

Statement::~Statement()
{
    SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(stmt_));
}

// Positions start at 1. Slots hold unique_ptrs, so growing the vector never moves a Parameter the
// driver already points at.
Statement::Parameter& Statement::ParameterAt(int position)
{
    if (parameters_.size() < static_cast<size_t>(position))
        parameters_.resize(static_cast<size_t>(position));
    auto& slot = parameters_[static_cast<size_t>(position - 1)];
    if (!slot)
        slot = std::make_unique<Parameter>();
    return *slot;
}

// The bound buffers live in the statement, so a value stays valid until the next bind of its position.
void Statement::BindInt(int position, int32_t value)
{
    Parameter& p = ParameterAt(position);
    p.intValue = value;
    SQLBindParameter(static_cast<SQLHSTMT>(stmt_), static_cast<SQLUSMALLINT>(position), SQL_PARAM_INPUT,
                     SQL_C_SLONG, SQL_INTEGER, 0, 0, &p.intValue, 0, nullptr);
}

void Statement::BindDouble(int position, double value)
{
    Parameter& p = ParameterAt(position);
    p.doubleValue = value;
    SQLBindParameter(static_cast<SQLHSTMT>(stmt_), static_cast<SQLUSMALLINT>(position), SQL_PARAM_INPUT,
                     SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &p.doubleValue, 0, nullptr);
}

void Statement::BindText(int position, const std::string& value)
{
    Parameter& p = ParameterAt(position);
    p.text = value;
    // length is the byte count without the NUL. The driver reads it and the text at Run, so both
    // must stay as bound until then; a later bind at this position replaces them and binds again.
    p.length = static_cast<long>(p.text.size());
    SQLBindParameter(static_cast<SQLHSTMT>(stmt_), static_cast<SQLUSMALLINT>(position), SQL_PARAM_INPUT,
                     SQL_C_CHAR, SQL_VARCHAR, p.text.size() + 1, 0, p.text.data(),
                     static_cast<SQLLEN>(p.text.size() + 1), reinterpret_cast<SQLLEN*>(&p.length));
}

// Any cursor left open by an earlier run is closed first, so a statement can run again before all
// of its rows were fetched.
bool Statement::Run()
{
    auto stmt = static_cast<SQLHSTMT>(stmt_);
    SQLFreeStmt(stmt, SQL_CLOSE);
    const SQLRETURN r = SQLExecute(stmt);
    if (SQL_SUCCEEDED(r) || r == SQL_NO_DATA)
        return true;
    owner_.lastError_ = Diagnostic(SQL_HANDLE_STMT, stmt);
    return false;
}

// Each Result is held by a unique_ptr, so the length indicator the driver writes into stays put as
// more columns are bound; the caller's buffer must outlive every Fetch.
void Statement::BindResultAs(int position, int type, void* value, int size)
{
    results_.push_back(
        std::make_unique<Result>(Result{.type = type, .value = value, .size = size, .length = 0}));
    SQLBindCol(static_cast<SQLHSTMT>(stmt_), static_cast<SQLUSMALLINT>(position),
               static_cast<SQLSMALLINT>(type), value, size,
               reinterpret_cast<SQLLEN*>(&results_.back()->length));
}

void Statement::BindResult(int position, int32_t* value)
{
    // Fixed-size C types take no buffer length.
    BindResultAs(position, SQL_C_SLONG, value, 0);
}

void Statement::BindResult(int position, double* value)
{
    BindResultAs(position, SQL_C_DOUBLE, value, 0);
}

void Statement::BindResult(int position, char* text, int size)
{
    BindResultAs(position, SQL_C_CHAR, text, size);
}

// A driver leaves the variable of a NULL as it was, which would carry the previous row's value on.
bool Statement::Fetch()
{
    const SQLRETURN fetched = SQLFetch(static_cast<SQLHSTMT>(stmt_));
    // failed_ tells a driver error apart from the plain end of rows, which also returns false.
    failed_ = fetched != SQL_NO_DATA && !SQL_SUCCEEDED(fetched);
    if (!SQL_SUCCEEDED(fetched))
        return false;
    // A NULL column becomes NaN for a double, 0 for an int, and an empty string for text with room
    // for it.
    for (const auto& r : results_) {
        if (r->length != SQL_NULL_DATA)
            continue;
        if (r->type == SQL_C_DOUBLE)
            *static_cast<double*>(r->value) = std::numeric_limits<double>::quiet_NaN();
        else if (r->type == SQL_C_SLONG)
            *static_cast<int32_t*>(r->value) = 0;
        else if (r->size > 0)
            *static_cast<char*>(r->value) = '\0';
    }
    return true;
}

// Reads a column not bound as a result; a failed read and a NULL both give 0, just like a stored
// 0.
int32_t Statement::ColumnInt(int position)
{
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    if (!SQL_SUCCEEDED(SQLGetData(static_cast<SQLHSTMT>(stmt_), static_cast<SQLUSMALLINT>(position),
                                  SQL_C_SLONG, &value, 0, &indicator)) ||
        indicator == SQL_NULL_DATA)
        return 0;
    return value;
}

// As with ColumnInt, a failed read and a NULL both give 0.
double Statement::ColumnDouble(int position)
{
    double value = 0;
    SQLLEN indicator = 0;
    if (!SQL_SUCCEEDED(SQLGetData(static_cast<SQLHSTMT>(stmt_), static_cast<SQLUSMALLINT>(position),
                                  SQL_C_DOUBLE, &value, 0, &indicator)) ||
        indicator == SQL_NULL_DATA)
        return 0;
    return value;
}

}  // namespace odbc
